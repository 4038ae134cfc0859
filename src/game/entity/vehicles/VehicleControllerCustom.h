#pragma once

#include "game/entity/movement/MovementAbstract.h"

#include <vector>

namespace Torvane::Engine {
class Rigidbody;
class WheelCollider;
struct WheelHit;
}  // namespace Torvane::Engine

namespace Torvane {

/// A car that works out the drive force of each tyre itself, on top of the wheel colliders' springs and sideways grip.
/// Whoever drives it sets the four inputs; `Move` does not read the command.
class VehicleControllerCustom final : public MovementAbstract {
public:
    struct Wheel {
        static void Describe(Fields<Wheel>& fields);

        Ref<Engine::WheelCollider> wheelCollider;
        bool steer = false;
        bool drive = false;
        bool brake = true;
        bool handbrake = false;
    };

    /// What the last step found for one wheel. In the pairs, x is sideways and y forward.
    struct WheelData {
        Wheel wheel;
        float positionRatio = 0.5f;  ///< 0 is the rear axle and 1 the front one.
        bool grounded = false;
        float downforce = 0;  ///< Newtons.
        Vector2 localVelocity{};
        bool isBraking = false;
        float finalInput = 0;  ///< How hard it is driven or braked, 0..1.
        Vector2 tireSlip{};
        Vector2 tireForce{};
        float angularVelocity = 0;  ///< Radians a second.
    };

    static void Describe(Fields<VehicleControllerCustom>& fields);

    void Start() override;
    void Move(const EntityState&) override { CustomUpdate(); }
    void Kill() override { NotSupported("Kill"); }
    void NextPosition(Vector3, Vector3) override { NotSupported("NextPosition"); }
    void SetAngualVelocity(Vector3) override { NotSupported("SetAngualVelocity"); }
    Vector3 GetAngualVelocity() const override { NotSupported("GetAngualVelocity"); }

    /// A wheel's part of `value`. A `bias` towards 1 gives the front more and the rear as much less.
    static float GetBalancedValue(float value, float bias, float positionRatio);
    /// The same, but the favoured axle never gets more than `value`.
    static float GetRampBalancedValue(float value, float bias, float positionRatio);

    float steerInput = 0;  ///< -1..1, like the next.
    float throttleInput = 0;
    float brakeInput = 0;  ///< 0..1, like the next.
    float handbrakeInput = 0;

private:
    void CustomUpdate();
    void ReadInputs(WheelData& data) const;
    void ComputeTireForces(WheelData& data, const Engine::WheelHit& hit) const;
    void ApplyTireForces(const WheelData& data, const Engine::WheelHit& hit) const;

    std::vector<Wheel> wheels;
    float maxSteerAngle = 35;    ///< Degrees.
    float maxDriveForce = 2000;  ///< Newtons a wheel, like the next.
    float maxBrakeForce = 3000;
    float tireFriction = 1;
    float rollingResistance = 0.05f;
    float antiRoll = 0.2f;
    float driveBalance = 0.5f;
    float brakeBalance = 0.5f;
    float tireFrictionBalance = 0.5f;

    Ref<Engine::Rigidbody> m_rigidbody;
    std::vector<WheelData> m_wheelData;
};

}  // namespace Torvane
