#pragma once

#include "game/entity/movement/BunnyHop.h"
#include "game/entity/movement/RigidbodyMovement.h"

namespace Torvane::Engine {
class CapsuleCollider;
}

namespace Torvane {

/// The second player movement: each tick it steers the velocity of a rigid body, which the physics step then moves.
/// Of the movement state it takes only the capsule, and its stamina never comes back.
class PlayerMovementRigidbody final : public RigidbodyMovement, public BunnyHop {
public:
    static void Describe(Engine::Fields<PlayerMovementRigidbody>& fields);

    void Awake() override;
    void OnCollisionStay(const Engine::Collision& collision) override;

    void Move(const EntityState& entityState) override;
    void Kill() override;

private:
    Ref<Engine::CapsuleCollider> capsuleCollider;
};

}  // namespace Torvane
