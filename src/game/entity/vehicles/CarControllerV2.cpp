/*
 * Drives a car through wheel colliders and turns its contacts into damage. `InitCar` collects the
 * wheels and tunes their grip, and has to run before `Move` has any wheel to act on. `Move` then
 * sets steering, motor and brake on each wheel from the command and the forward speed. Triggers
 * and collisions both end in `ApplyDamageToEnemy`, which goes by the speed in any direction.
 */
#include "game/entity/vehicles/CarControllerV2.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/item/damage/DamageEvent.h"

namespace Torvane {
namespace {

constexpr float kMass = 900;
constexpr Vector3 kCentreOfMass{0, -0.3f, -0.1f};

constexpr float kSteeredGrip = 1.3f;
constexpr float kSteeredPeakSlip = 0.4f;
constexpr float kTrailingGrip = 0.9f;

// Shares of the steering range.
constexpr float kLockAtHalfSpeed = 1.1f;
constexpr float kLockAtTopSpeed = 0.8f;

/// Leaves `from` and arrives at `to` level.
float Ease(float from, float to, float t) {
    // A smoothstep: its slope is 0 at both ends, so two curves joined end to end meet without a
    // kink.
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

}  // namespace

void WheelControl::Describe(Fields<WheelControl>& fields) { fields("steerable", &WheelControl::steerable); }

void WheelControl::Awake() { WheelCollider = GetComponent<Engine::WheelCollider>(); }

void CarControllerV2::Describe(Fields<CarControllerV2>& fields) {
    fields("motorTorque", &CarControllerV2::motorTorque);
    fields("maxSpeed", &CarControllerV2::maxSpeed);
    fields("steeringRange", &CarControllerV2::steeringRange);
    fields("baseIdleBrakeTorque", &CarControllerV2::baseIdleBrakeTorque);
    fields("baseDamage", &CarControllerV2::baseDamage);
    fields("speedMultiplier", &CarControllerV2::speedMultiplier);
    fields("minimumSpeedThreshold", &CarControllerV2::minimumSpeedThreshold);
}

void CarControllerV2::InitCar() {
    GetRigidbody()->SetMass(kMass);
    GetRigidbody()->SetCenterOfMass(kCentreOfMass);

    wheels = GetComponentsInChildren<WheelControl>();
    for (const auto& wheel : wheels) {
        // A reference, so the changes reach the collider's own curve.
        Engine::WheelFrictionCurve& grip = wheel->WheelCollider->sidewaysFriction;
        grip.stiffness = wheel->steerable ? kSteeredGrip : kTrailingGrip;
        if (wheel->steerable) grip.extremumSlip = kSteeredPeakSlip;
    }
}

void CarControllerV2::Move(const EntityState&) {
    const float throttle = cmd.Throttle();
    const float forwardSpeed = Dot(GetTransform().Forward(), GetMoveDir());
    // The torque fades linearly: with 400 and a top speed of 47, a car at 23.5 gets 200 a wheel.
    const float torque = motorTorque * (1 - InverseLerp(0, maxSpeed, forwardSpeed));

    for (const auto& wheel : wheels) {
        Engine::WheelCollider& tyre = *wheel->WheelCollider;
        if (wheel->steerable) tyre.steerAngle = cmd.horizontal * SteerCurve(forwardSpeed) * steeringRange;
        tyre.motorTorque = torque * throttle;
        // Idle braking needs a throttle of exactly 0; the slightest input releases it.
        tyre.brakeTorque = throttle == 0 ? baseIdleBrakeTorque : 0;
    }
}

float CarControllerV2::SteerCurve(float forwardSpeed) const {
    const float halves = 2 * InverseLerp(0, maxSpeed, forwardSpeed);
    // Both branches give 1.1 at half speed, so the curve has no jump there. With a range of 30
    // degrees the lock is 30 at a standstill, 33 at half speed and 24 at top speed.
    return halves < 1 ? Ease(1, kLockAtHalfSpeed, halves) : Ease(kLockAtHalfSpeed, kLockAtTopSpeed, halves - 1);
}

void CarControllerV2::OnCollisionEnter(const Engine::Collision& collision) { ApplyDamageToEnemy(*collision.collider); }

void CarControllerV2::ApplyDamageToEnemy(Engine::Collider& other) const {
    const float speed = Length(GetMoveDir());
    if (speed < minimumSpeedThreshold) return;

    Log::Debug("try to damage {}", other.Name());
    const auto victim = other.Root().GetComponent<NetworkedEntityLiving>();
    // The second test keeps the car from being hurt by its own colliders.
    if (!victim || &other.Root() == &Root()) return;

    // Speed 10 gives 10 * 2 + 40 = 60. The clamp has to come before the cast to eight bits: speed
    // 120 gives 280, which would wrap to 24 instead of stopping at 255.
    const int damage = Clamp(RoundToInt(speed * speedMultiplier + static_cast<float>(baseDamage)), 0, UINT8_MAX);
    victim->AttackEntityFrom(DamageEvent::ApplyNullImpact(), static_cast<std::uint8_t>(damage));
    Log::Debug("Dealt {} damage to {}", damage, other.Name());
}

}  // namespace Torvane
