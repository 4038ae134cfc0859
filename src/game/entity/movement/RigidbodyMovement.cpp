/*
 * Passes velocities straight to and from the rigid body, past the base's `moveDirection`; once the
 * body is gone, the setters do nothing and the getters return zero.
 */
#include "game/entity/movement/RigidbodyMovement.h"

#include "engine/physics/Rigidbody.h"

namespace Torvane {

Ref<Engine::Rigidbody> RigidbodyMovement::GetRigidbody() const {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Engine::Rigidbody>();
    return m_Rigidbody;
}

void RigidbodyMovement::Kill() { Destroy(GetRigidbody()); }

// Writes neither velocity, so a caller who wants the body at rest has to stop it separately. Pitch
// and roll become zero.
void RigidbodyMovement::NextPosition(Vector3 pos, Vector3 rot) { GetTransform().SetPose(pos, Euler(0, rot.y, 0)); }

void RigidbodyMovement::SetMoveDir(Vector3 dir) {
    if (const auto body = GetRigidbody()) body->SetVelocity(dir);
}

Vector3 RigidbodyMovement::GetMoveDir() const {
    const auto body = GetRigidbody();
    return body ? body->Velocity() : kZero;
}

void RigidbodyMovement::SetAngualVelocity(Vector3 spd) {
    if (const auto body = GetRigidbody()) body->SetAngularVelocity(spd);
}

Vector3 RigidbodyMovement::GetAngualVelocity() const {
    const auto body = GetRigidbody();
    return body ? body->AngularVelocity() : kZero;
}

}  // namespace Torvane
