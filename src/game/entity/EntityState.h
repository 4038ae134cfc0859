#pragma once

#include "game/core/Prelude.h"

#include <cstdint>
#include <string>

namespace Torvane {

/// Movement states; the values travel as the state record's `stateID`.
enum class EnumEntityState : std::uint8_t {
    None = 0,
    Dead = 1,
    Crouch = 2,
    Run = 3,
    Fall = 4,
    Parachute = 5,
    Jump = 6
};

/// Pitch limits of the camera, in degrees.
struct RotationLimit {
    static void Describe(Engine::Fields<RotationLimit>& fields);

    std::int32_t minY = 0;
    std::int32_t maxY = 0;
};

/// How an entity moves in one movement state. Templates hold one per state id.
struct EntityState {
    static void Describe(Engine::Fields<EntityState>& fields);

    EnumEntityState GetEnumEntityState() const { return enumEntityState; }
    const std::string& GetName() const { return stateName; }
    float GetSpeed() const { return moveSpeed; }
    Vector3 GetCentre() const { return centre; }
    float GetRadius() const { return radius; }
    float GetHeight() const { return height; }
    float GetMinY() const { return static_cast<float>(cameraLimits.minY); }
    float GetMaxY() const { return static_cast<float>(cameraLimits.maxY); }
    float GetGravity() const { return gravity; }
    float GetAirAcceleration() const { return airAcceleration; }

    EnumEntityState enumEntityState = EnumEntityState::None;
    std::string stateName;
    float moveSpeed = 0;  ///< Units/s for path agents; for players an acceleration that friction balances.
    Vector3 centre{};     ///< Of the movement capsule, like `radius` and `height`.
    float radius = 0;
    float height = 0;
    RotationLimit cameraLimits{};
    float gravity = 18;  ///< Units/s².
    float airAcceleration = 1.5f;
};

}  // namespace Torvane
