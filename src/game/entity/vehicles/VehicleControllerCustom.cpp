/*
 * Drives a rigid body through its wheel colliders. Start prepares one record per wheel; each
 * CustomUpdate then limits the inputs, turns them into a drive or brake demand per wheel, and for
 * wheels on the ground works out a tyre force and applies it at the contact. The order within a
 * wheel is fixed, as each step reads what the one before left in the record. The wheel's turning
 * speed is carried over to the next update, where it gives the slip.
 */
#include "game/entity/vehicles/VehicleControllerCustom.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Torvane {
namespace {

constexpr float kMaxAngularVelocity = 14;
// Limits how fast physics pushes overlapping bodies apart, so that a car that ends up inside
// something is not flung away.
constexpr float kMaxDepenetrationVelocity = 8;
/// With this many newtons more than it can put down, a tyre spins `kMaxWheelspin` units a second faster than the road.
constexpr float kForceOfFullWheelspin = 1000;
constexpr float kMaxWheelspin = 4;
/// How far above the road the sideways force acts at an `antiRoll` of 1.
constexpr float kAntiRollHeight = 0.3f;

}  // namespace

void VehicleControllerCustom::Wheel::Describe(Fields<Wheel>& fields) {
    fields("wheelCollider", &Wheel::wheelCollider);
    fields("steer", &Wheel::steer);
    fields("drive", &Wheel::drive);
    fields("brake", &Wheel::brake);
    fields("handbrake", &Wheel::handbrake);
}

void VehicleControllerCustom::Describe(Fields<VehicleControllerCustom>& fields) {
    fields("wheels", &VehicleControllerCustom::wheels);
    fields("maxSteerAngle", &VehicleControllerCustom::maxSteerAngle);
    fields("maxDriveForce", &VehicleControllerCustom::maxDriveForce);
    fields("maxBrakeForce", &VehicleControllerCustom::maxBrakeForce);
    fields("tireFriction", &VehicleControllerCustom::tireFriction);
    fields("rollingResistance", &VehicleControllerCustom::rollingResistance);
    fields("antiRoll", &VehicleControllerCustom::antiRoll);
    fields("driveBalance", &VehicleControllerCustom::driveBalance);
    fields("brakeBalance", &VehicleControllerCustom::brakeBalance);
    fields("tireFrictionBalance", &VehicleControllerCustom::tireFrictionBalance);
}

void VehicleControllerCustom::Start() {
    m_rigidbody = GetComponent<Engine::Rigidbody>();
    m_rigidbody->maxAngularVelocity = kMaxAngularVelocity;
    m_rigidbody->maxDepenetrationVelocity = kMaxDepenetrationVelocity;
    // Appends, so a second call would give each wheel two records and apply its forces twice.
    for (const Wheel& wheel : wheels) m_wheelData.push_back({.wheel = wheel});
}

float VehicleControllerCustom::GetBalancedValue(float value, float bias, float positionRatio) {
    // A bias of 0.5 leaves the value unchanged at any position. At 0.6, a value of 1 becomes 1.2
    // at ratio 1 and 0.8 at ratio 0: what one end gains, the other loses.
    return value * 2 * (bias * positionRatio + (1 - bias) * (1 - positionRatio));
}

float VehicleControllerCustom::GetRampBalancedValue(float value, float bias, float positionRatio) {
    // Unlike GetBalancedValue, this never raises a value above its maximum, only lowers the weaker
    // end. At a bias of 0.6, a maximum of 2000 stays 2000 at ratio 1 and falls to 1600 at ratio 0.
    return value * (positionRatio * Clamp01(2 * bias) + (1 - positionRatio) * Clamp01(2 * (1 - bias)));
}

void VehicleControllerCustom::CustomUpdate() {
    throttleInput = Clamp(throttleInput, -1, 1);
    brakeInput = Clamp01(brakeInput);
    handbrakeInput = Clamp01(handbrakeInput);
    const float steerAngle = maxSteerAngle * Clamp(steerInput, -1, 1);

    for (WheelData& data : m_wheelData) {
        Engine::WheelCollider& collider = *data.wheel.wheelCollider;
        // Wheels with a ratio below one half turn the opposite way to the others.
        if (data.wheel.steer) collider.steerAngle = data.positionRatio < 0.5f ? -steerAngle : steerAngle;
        ReadInputs(data);

        const auto& hit = collider.GetGroundHit();
        data.grounded = hit.has_value();
        data.downforce = hit ? hit->force : 0;
        // A wheel in the air still steers and takes its inputs, but keeps the slip, force and
        // turning speed of its last contact.
        if (!hit) continue;
        const Vector3 velocity = m_rigidbody->GetPointVelocity(hit->point);
        // x is sideways and y is forward, here and in the slip and the force.
        data.localVelocity = {Dot(hit->sidewaysDir, velocity), Dot(hit->forwardDir, velocity)};
        ComputeTireForces(data, *hit);
        ApplyTireForces(data, *hit);
    }
}

void VehicleControllerCustom::ReadInputs(WheelData& data) const {
    const float throttle = data.wheel.drive ? throttleInput : 0;
    // The stronger of the two brakes counts, not their sum.
    const float brake = std::max(data.wheel.brake ? brakeInput : 0, data.wheel.handbrake ? handbrakeInput : 0);
    // With a rolling resistance of 0.05, full throttle gives 1, no input gives -0.05, a light
    // braking, and a full brake gives -1. Full throttle against a full brake leaves 0.05 of drive.
    const float combined =
        std::abs(throttle) * (1 + rollingResistance) - rollingResistance - brake * (1 - rollingResistance);
    // The sign only tells driving from braking; forward or reverse is taken from the throttle
    // again in ComputeTireForces.
    data.finalInput = std::abs(combined);
    data.isBraking = combined < 0;
}

void VehicleControllerCustom::ComputeTireForces(WheelData& data, const Engine::WheelHit& hit) const {
    const float radius = data.wheel.wheelCollider->radius;
    // Uses the turning speed from the previous update, as the new one depends on the force worked
    // out below.
    data.tireSlip = data.localVelocity - Vector2(0, data.angularVelocity * radius);
    const float grip = hit.force * GetBalancedValue(tireFriction, tireFrictionBalance, data.positionRatio);
    // Only the forward share of the slip's direction counts: a slip of (3, 4) has the direction
    // (0.6, 0.8) and leaves 80% of the grip for driving.
    const float traction = std::abs(Normalized(data.tireSlip).y) * grip;

    const float maximum = data.isBraking ? GetRampBalancedValue(maxBrakeForce, brakeBalance, data.positionRatio)
                                         : GetRampBalancedValue(maxDriveForce, driveBalance, data.positionRatio);
    const float drive = data.finalInput * maximum * (data.isBraking ? 1 : Sign(throttleInput));
    // A brake only takes the drive away; it holds nothing.
    data.tireForce = {0, data.isBraking ? 0 : Clamp(drive, -traction, traction)};

    // When driving with 3000 newtons against a traction of 2500, the 500 left over give half the
    // wheelspin, 2 units a second. At a road speed of 10 and a radius of 0.5 the wheel then turns
    // at (10 + 2) / 0.5 = 24 radians a second. The radius must not be 0.
    const float wheelspin = Clamp01((std::abs(drive) - std::abs(data.tireForce.y)) / kForceOfFullWheelspin);
    data.angularVelocity = (data.localVelocity.y + Sign(drive) * wheelspin * kMaxWheelspin) / radius;
}

void VehicleControllerCustom::ApplyTireForces(const WheelData& data, const Engine::WheelHit& hit) const {
    const Vector3 raised = data.wheel.wheelCollider->GetTransform().Up() * (antiRoll * kAntiRollHeight);
    // Acts at the contact and not at the centre of mass, so the drive can turn the body as well as
    // push it.
    m_rigidbody->AddForceAtPosition(hit.forwardDir * data.tireForce.y, hit.point);
    m_rigidbody->AddForceAtPosition(hit.sidewaysDir * data.tireForce.x, hit.point + raised);
}

}  // namespace Torvane
