/*
 * Settles which body a ragdoll joint hangs from and notes the pose between the two on waking.
 */
#include "engine/physics/RagdollJoint.h"

namespace Torvane::Engine {

void RagdollJoint::Describe(Fields<RagdollJoint>& fields) {
    fields("connectedBody", &RagdollJoint::connectedBody);
    fields("axis", &RagdollJoint::axis);
    fields("swingAxis", &RagdollJoint::swingAxis);
    fields("twistLimits", &RagdollJoint::twistLimits);
    fields("swingLimits", &RagdollJoint::swingLimits);
    fields("sideLimit", &RagdollJoint::sideLimit);
}

void RagdollJoint::Awake() {
    const Ref<GameObject> parent = GetGameObject().Parent();
    // Starting at the parent keeps this object's own body from being chosen.
    if (!connectedBody && parent) connectedBody = parent->GetComponentInParent<Rigidbody>();
    // Needs the body found above; without one, the rest rotation stays the identity.
    if (connectedBody) restRotation = Inverse(connectedBody->GetTransform().Rotation()) * GetTransform().Rotation();
}

}  // namespace Torvane::Engine
