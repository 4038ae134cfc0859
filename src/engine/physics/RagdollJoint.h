#pragma once

#include "engine/physics/Rigidbody.h"

namespace Torvane::Engine {

/// Pins its object's body to another at its own origin, while both are moving bodies. The limits are degrees from the
/// pose in which the two woke, turning as AngleAxis does.
class RagdollJoint final : public Component {
public:
    static void Describe(Fields<RagdollJoint>& fields);

    void Awake() override;

    /// This object's rotation relative to the connected body's when the limits are at zero.
    Quaternion RestRotation() const { return restRotation; }

    Ref<Rigidbody> connectedBody;  ///< Unless set, the nearest body above.
    Vector3 axis = kUp;            ///< Along the bone, in its own space.
    Vector3 swingAxis = kRight;    ///< What it mainly bends about, in its own space.
    Vector2 twistLimits{-20, 20};
    Vector2 swingLimits{-40, 40};
    float sideLimit = 20;  ///< Either way about the third axis; less than 90.

private:
    Quaternion restRotation = kIdentity;
};

}  // namespace Torvane::Engine
