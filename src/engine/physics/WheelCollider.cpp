#include "engine/physics/WheelCollider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

constexpr float kBumpStopStiffness = 4;  ///< Times the spring's, beyond the end of the suspension's travel.
constexpr float kMaxLoad = 8;     ///< Times the wheel's share of the weight; keeps a hard landing from catapulting.
constexpr float kCrawlSpeed = 1;  ///< Slip is measured against at least this speed.
/// The share of a sliding speed that one wheel may cancel in a step. All wheels act at once on the same body, and
/// would overshoot if each took all of it.
constexpr float kGripPerStep = 0.5f;

}  // namespace

void WheelFrictionCurve::Describe(Fields<WheelFrictionCurve>& fields) {
    fields("extremumSlip", &WheelFrictionCurve::extremumSlip);
    fields("extremumValue", &WheelFrictionCurve::extremumValue);
    fields("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    fields("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    fields("stiffness", &WheelFrictionCurve::stiffness);
}

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    if (slip >= extremumSlip) {
        return stiffness * Lerp(extremumValue, asymptoteValue, InverseLerp(extremumSlip, asymptoteSlip, slip));
    }
    const float rise = slip / extremumSlip;
    return stiffness * extremumValue * rise * (2 - rise);
}

void WheelCollider::Describe(Fields<WheelCollider>& fields) {
    fields("radius", &WheelCollider::radius);
    fields("suspensionDistance", &WheelCollider::suspensionDistance);
    fields("spring", &WheelCollider::spring);
    fields("damper", &WheelCollider::damper);
    fields("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    fields("forwardFriction", &WheelCollider::forwardFriction);
    fields("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

void WheelCollider::Probe(const Collider& chassis) {
    const Transform& transform = GetTransform();
    const Vector3 down = -transform.Up();
    const float reach = suspensionDistance + radius;
    float distance = reach;
    hit.reset();
    for (const ColliderPart* part :
         CollisionWorld::Current().Search(transform.Position(), down, reach, kAllLayers, CollisionWorld::Groups::Skip,
                                          CollisionWorld::Triggers::Exclude)) {
        Collider& ground = *part->collider;
        if (ground.IsTrigger() || ground.IsCharacter() || !chassis.CollidesWith(ground)) continue;
        if (ground.AttachedRigidbody() == chassis.AttachedRigidbody()) continue;
        const auto contact = part->shape.Raycast(transform.Position(), down, distance);
        if (!contact) continue;
        distance = contact->distance;
        const Vector3 heading = transform.Rotation() * (AngleAxis(steerAngle, kUp) * kForward);
        const Vector3 forward = Normalized(ProjectOnPlane(heading, contact->normal));
        hit = {ground, contact->point, contact->normal, forward, Cross(contact->normal, forward)};
    }
    compression = reach - distance;
}

void WheelCollider::Push(Rigidbody& body, float carriedMass, float seconds) {
    if (!hit) return;
    const Vector3 gravity = body.UsesGravity() ? CollisionWorld::Current().gravity : kZero;
    const Vector3 velocity = body.GetPointVelocity(hit->point);
    const float bottomedOut = std::max(compression - suspensionDistance, 0.0f);
    const float load = spring * (compression + kBumpStopStiffness * bottomedOut) - damper * Dot(velocity, hit->normal);
    hit->force = Clamp(load, 0, kMaxLoad * carriedMass * Length(CollisionWorld::Current().gravity));

    // The force that would stop the wheel's sliding in one direction, and hold it against a slope.
    const auto holding = [&](Vector3 direction) {
        return -carriedMass * Dot(velocity * (kGripPerStep / seconds) + gravity, direction);
    };
    const float rolling = std::abs(Dot(velocity, hit->forwardDir));
    const float slip = Dot(velocity, hit->sidewaysDir) / std::max(rolling, kCrawlSpeed);
    // A tyre at rest needs no slip to grip.
    const float sideGrip =
        hit->force * sidewaysFriction.Evaluate(rolling < kCrawlSpeed ? sidewaysFriction.extremumSlip : slip);
    const float traction = hit->force * forwardFriction.Evaluate(forwardFriction.extremumSlip);
    const float braking = Clamp(holding(hit->forwardDir), -brakeTorque / radius, brakeTorque / radius);

    const Vector3 grip = hit->forwardDir * Clamp(motorTorque / radius + braking, -traction, traction) +
                         hit->sidewaysDir * Clamp(holding(hit->sidewaysDir), -sideGrip, sideGrip);
    body.AddForceAtPosition(hit->normal * hit->force * seconds, hit->point, ForceMode::Impulse);
    body.AddForceAtPosition(grip * seconds, hit->point + hit->normal * forceAppPointDistance, ForceMode::Impulse);
}

}  // namespace Torvane::Engine
