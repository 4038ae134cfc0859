#pragma once

#include "game/core/Prelude.h"
#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <cstdint>

namespace Torvane {

/// The bits of `playerAimState`, in input frames and state records alike.
inline constexpr std::uint8_t kAimingBit = 1;
inline constexpr std::uint8_t kThirdPersonBit = 2;

/// What a player did during one player tick.
struct InputFrameBase {
    PlayerID playerID{};  ///< The sender, filled in by the server.
    std::uint32_t frameNumber = 0;
    bool skipFrame = false;  ///< The frame carries no input.
    float ver = 0;           ///< Forward, -1..1.
    float hor = 0;           ///< Right, -1..1.
    Vector2 rot{};           ///< Pitch and yaw in degrees.
    bool jump = false;
    std::uint8_t playerAimState = 0;
    bool sprint = false;
    bool crouch = false;
    std::uint16_t actionID = 0;
    std::uint8_t slotIndex = 0;
    float timestep = 0;  ///< The client's clock in seconds.

    bool IsNull() const;
    bool IsAiming() const { return (playerAimState & kAimingBit) != 0; }
    bool IsThirdPerson() const { return (playerAimState & kThirdPersonBit) != 0; }

    /// Clears movement and the action; looking, crouching and aiming stay.
    InputFrameBase& Reset();
    InputFrameBase& SetVer(float value);
    InputFrameBase& SetHot(float value);
    InputFrameBase& SetJump(bool value);
    InputFrameBase& SetSprint(bool value);
    InputFrameBase& SetAction(std::uint16_t value);

    /// The frame as the server will read it. Predicting with anything else drifts.
    [[nodiscard]] InputFrameBase AsReceived() const;

    void Serialize(Engine::ByteWriter& writer) const;
    /// Clamps the axes, so that no client outruns the others.
    void Deserialize(Engine::ByteReader& reader);
    /// Queues the frame for the sender's entity.
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
