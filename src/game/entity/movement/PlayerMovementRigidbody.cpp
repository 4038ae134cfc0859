/*
 * Each tick spends the ground contact that `OnCollisionStay` noted, works out a new velocity from
 * it and the command, and leaves that on the body; after `Kill` the missing capsule makes `Move`
 * return at once.
 */
#include "game/entity/movement/PlayerMovementRigidbody.h"

#include "engine/physics/CapsuleCollider.h"

namespace Torvane {

void PlayerMovementRigidbody::Describe(Engine::Fields<PlayerMovementRigidbody>& fields) {
    fields.Inherit<MovementAbstract>();
    DescribeTuning(fields);
}

void PlayerMovementRigidbody::Awake() { capsuleCollider = GetComponent<Engine::CapsuleCollider>(); }

void PlayerMovementRigidbody::OnCollisionStay(const Engine::Collision& collision) {
    if (FindGround(collision)) grounded = true;
}

void PlayerMovementRigidbody::Move(const EntityState& entityState) {
    if (!capsuleCollider) return;
    capsuleCollider->SetShape(entityState.centre, entityState.radius, entityState.height);
    GetTransform().SetEulerAngles({0, cmd.rotHor, 0});

    const bool onGround = std::exchange(grounded, false);
    // `TakeJump` uses up the request and its stamina, so it is asked only on the ground.
    const bool jumps = onGround && TakeJump();
    SetMoveDir(Step(GetMoveDir(), WishDirection(cmd.horizontal, cmd.vertical), onGround, jumps, Time::kFixedDelta));
}

void PlayerMovementRigidbody::Kill() {
    Destroy(capsuleCollider);
    RigidbodyMovement::Kill();
}

}  // namespace Torvane
