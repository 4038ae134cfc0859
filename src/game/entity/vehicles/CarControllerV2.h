#pragma once

#include "game/entity/movement/RigidbodyMovement.h"

#include <vector>

namespace Torvane::Engine {
class WheelCollider;
}

namespace Torvane {

/// Marks a wheel of the car above it.
class WheelControl final : public Engine::Component {
public:
    static void Describe(Fields<WheelControl>& fields);

    void Awake() override;

    bool steerable = false;
    Ref<Engine::WheelCollider> WheelCollider;  ///< The one on the same object.
};

/// The car's simulation, which only the server runs: drives and brakes all wheels by the command, steers the front
/// ones, and hurts the living that it runs into.
class CarControllerV2 final : public RigidbodyMovement {
public:
    static void Describe(Fields<CarControllerV2>& fields);

    /// Sets the body's mass and the tyres' grip. Until then the car does not answer.
    void InitCar();
    void Move(const EntityState& entityState) override;

    void OnTriggerEnter(Engine::Collider& other) override { ApplyDamageToEnemy(other); }
    void OnCollisionEnter(const Engine::Collision& collision) override;
    /// Every contact counts, so a body that is met at several hit boxes is hurt several times.
    void ApplyDamageToEnemy(Engine::Collider& other) const;

    float motorTorque = 400;          ///< Newton metres a wheel, at a standstill.
    float maxSpeed = 47;              ///< The forward speed at which the torque has faded to nothing.
    float steeringRange = 30;         ///< Degrees at full lock and a standstill.
    float baseIdleBrakeTorque = 500;  ///< On each wheel while there is no throttle.

private:
    /// The share of `steeringRange` that is available at that speed.
    float SteerCurve(float forwardSpeed) const;

    std::int32_t baseDamage = 40;
    float speedMultiplier = 2;        ///< More damage for each unit a second.
    float minimumSpeedThreshold = 4;  ///< Any slower, and a contact is harmless.

    std::vector<Ref<WheelControl>> wheels;
};

}  // namespace Torvane
