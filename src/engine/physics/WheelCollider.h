#pragma once

#include <optional>

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

/// How much of its load a tyre turns into grip as it slips: rising to a peak, then falling off to a plateau.
struct WheelFrictionCurve {
    static void Describe(Fields<WheelFrictionCurve>& fields);
    float Evaluate(float slip) const;

    float extremumSlip = 0.2f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.75f;
    float stiffness = 1;  ///< Scales the whole curve.
};

struct WheelHit {
    Ref<Collider> collider;
    Vector3 point{};
    Vector3 normal{};
    Vector3 forwardDir{};  ///< The way the wheel rolls, along the ground.
    Vector3 sidewaysDir{};
    float force = 0;  ///< Newtons that the suspension bears.
};

/// A sprung wheel of the body above it. It feels for the ground with a ray and has no form that queries could hit.
/// Its centre hangs between the object's origin and `suspensionDistance` below that.
class WheelCollider final : public Component {
public:
    static void Describe(Fields<WheelCollider>& fields);

    /// As of the last physics step, like the next.
    const std::optional<WheelHit>& GetGroundHit() const { return hit; }
    bool IsGrounded() const { return hit.has_value(); }

    float motorTorque = 0;  ///< Newton metres; anything but 0 keeps the body awake.
    float brakeTorque = 0;
    float steerAngle = 0;  ///< Degrees, positive to the right.

    float radius = 0.4f;
    float suspensionDistance = 0.3f;
    float spring = 22000;  ///< Newtons per unit of compression.
    float damper = 2500;   ///< Newtons per unit a second.
    /// Grip acts this far above the ground; the nearer to the centre of mass, the less the body leans and tips.
    float forceAppPointDistance = 0.3f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;

private:
    friend class SimulatedBody;

    /// Finds the ground that `chassis` would collide with.
    void Probe(const Collider& chassis);
    /// Pushes the body, of whose mass this wheel answers for `carriedMass`.
    void Push(Rigidbody& body, float carriedMass, float seconds);

    std::optional<WheelHit> hit;
    float compression = 0;  ///< More than `suspensionDistance` when it has bottomed out.
};

}  // namespace Torvane::Engine
