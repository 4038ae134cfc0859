/*
 * Moves a car by forces on its body instead of wheel colliders. `Move` first derives the engine
 * force, turning torque and side grip from the command and the flat velocity, then applies them,
 * and the wheels cast rays for their suspension. These values are kept in members, so the two
 * steps must stay in that order. `RotateVisualWheels` and `SlowVelocity` use the flat velocity
 * that the last `Move` left behind.
 */
#include "game/entity/vehicles/CarMovement.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Torvane {
namespace {

constexpr float kGripAtRest = 100;
constexpr float kSpeedOfLeastGrip = 50;
constexpr float kTorquePerTurnSpeed = 800;
constexpr float kRadiansPerUnitRolled = 1.6f;
constexpr float kShownLock = 30;  ///< Degrees.
constexpr float kCoastingDrag = 0.8f;

}  // namespace

void RaycastWheelSimple::Describe(Fields<RaycastWheelSimple>& fields) {
    fields("graphic", &RaycastWheelSimple::graphic);
    fields("radius", &RaycastWheelSimple::radius);
    fields("maxSuspension", &RaycastWheelSimple::maxSuspension);
    fields("spring", &RaycastWheelSimple::spring);
    fields("damper", &RaycastWheelSimple::damper);
}

void RaycastWheelSimple::Awake() {
    parent = GetGameObject().GetComponentInParent<Engine::Rigidbody>();
    if (!parent) Log::Error("failed to bind parent RigidBody for {}", Name());
}

void RaycastWheelSimple::GetGround() {
    const Transform& wheel = GetTransform();
    const Vector3 up = wheel.Up();
    // With a radius of 0.5 and a suspension of 0.3 the ray is 0.8 long. Ground at 0.6 puts the
    // graphic 0.1 below the mount, so the tyre just touches; without ground it hangs at the full
    // 0.3.
    const float reach = radius + maxSuspension;
    const auto hit = Engine::Physics::RaycastScenery(wheel.Position(), -up, reach,
                                                     Engine::Physics::CollisionMask(GetGameObject().Layer()));
    grounded = hit.has_value();
    if (graphic) graphic->SetPosition(wheel.Position() - up * (hit ? hit->distance - radius : maxSuspension));
    if (!hit) return;

    const Vector3 velocity = parent->GetPointVelocity(hit->point);
    // The spring term grows from 0 at full reach as the ground comes closer: 0.6 of 0.8 gives a
    // quarter of `spring`. The damper takes lift away while the point rises and adds some while it
    // sinks.
    const float lift = spring * (1 - hit->distance / reach) - damper * Dot(velocity, up);
    const float slide = Dot(velocity, parent->GetTransform().Right());
    parent->AddForceAtPosition(up * lift + wheel.Right() * slide, hit->point);
}

void CarMovement::Describe(Fields<CarMovement>& fields) {
    fields("frontLeftWheel", &CarMovement::frontLeftWheel);
    fields("frontRightWheel", &CarMovement::frontRightWheel);
    fields("rearLeftWheel", &CarMovement::rearLeftWheel);
    fields("rearRightWheel", &CarMovement::rearRightWheel);
    fields("LFWheelTransform", &CarMovement::LFWheelTransform);
    fields("RFWheelTransform", &CarMovement::RFWheelTransform);
    fields("wheels", &CarMovement::wheels);
    fields("power", &CarMovement::power);
    fields("maxSpeed", &CarMovement::maxSpeed);
    fields("carGrip", &CarMovement::carGrip);
    fields("turnSpeed", &CarMovement::turnSpeed);
    fields("maxSpeedToTurn", &CarMovement::maxSpeedToTurn);
}

void CarMovement::Start() {
    // The axis is taken once, and `HandleCustomUpdate` uses it for the turning torque however the
    // car leans later.
    carUp = GetTransform().Up();
    SetUpWheels();
}

void CarMovement::SetUpWheels() {
    // All four or none: if one is missing, the array keeps its earlier entries, and
    // `RotateVisualWheels` skips the empty ones.
    if (frontLeftWheel && rearLeftWheel && frontRightWheel && rearRightWheel)
        wheelTransform = {frontLeftWheel, rearLeftWheel, frontRightWheel, rearRightWheel};
    else
        Log::Error("One or more of the wheel transforms have not been plugged in on the car");
}

void CarMovement::Move(const EntityState&) {
    HandleCustomUpdate();
    HandleCustomFixedUpdate();
}

void CarMovement::HandleCustomUpdate() {
    const float carMass = GetRigidbody()->Mass();
    const Vector3 myRight = GetTransform().Right();
    const Vector3 flatDir = Normalized(Flat(GetTransform().Forward()));
    flatVelo = Flat(GetMoveDir());

    // The sign turns the steering round when the car rolls backwards, as with a real car.
    const float actualTurn = Sign(Dot(flatVelo, flatDir)) * cmd.horizontal;
    // Grip moves from 100 at rest towards `carGrip`, reaching the midpoint at speed 25 and
    // `carGrip` itself at 50.
    const float actualGrip = Lerp(kGripAtRest, carGrip, Length(flatVelo) / kSpeedOfLeastGrip);
    engineForce = flatDir * (power * cmd.Throttle() * carMass);
    turnVec = carUp * (turnSpeed * actualTurn * carMass * kTorquePerTurnSpeed);
    // Points against the sideways part of the motion: a slide to the right at 2 gives a push to
    // the left of 2 * mass * grip. Forward motion is untouched.
    imp = myRight * (-Dot(myRight, flatVelo) * carMass * actualGrip);
}

void CarMovement::HandleCustomFixedUpdate() const {
    Engine::Rigidbody& body = *GetRigidbody();
    const float mySpeed = Length(flatVelo);
    // Above the limit just the engine falls silent; turning and side grip go on.
    if (mySpeed < maxSpeed) body.AddForce(engineForce * Time::kFixedDelta);
    // A car that hardly moves gets no turning torque, so it cannot spin on the spot.
    if (mySpeed < maxSpeedToTurn) return;

    body.AddTorque(turnVec * Time::kFixedDelta);
    body.AddForce(imp * Time::kFixedDelta);
    for (const auto& wheel : wheels) wheel->GetGround();
}

void CarMovement::RotateVisualWheels() {
    // The local z part is the forward speed, so the wheels roll back when the car reverses and
    // stand still in a pure side slide.
    const float rolled = GetTransform().InverseTransformDirection(flatVelo).z * Time::Delta();
    // Wrapping at 360 keeps the angle small however far the car drives. One unit rolled is 1.6
    // radians, about 92 degrees.
    xr = Repeat(xr + rolled * kRadiansPerUnitRolled * kRadToDeg, 360);
    for (const auto& wheel : wheelTransform) {
        const bool isSteered = wheel == LFWheelTransform || wheel == RFWheelTransform;
        if (wheel) wheel->SetLocalEulerAngles({xr, isSteered ? cmd.horizontal * kShownLock : 0, 0});
    }
}

// The drag grows with the speed and, unlike the forces above, is not scaled by mass. It has no
// vertical part, so it does not slow a fall.
void CarMovement::SlowVelocity() const { GetRigidbody()->AddForce(flatVelo * -kCoastingDrag); }

}  // namespace Torvane
