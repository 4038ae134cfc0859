#pragma once

#include "game/entity/movement/MovementAbstract.h"

namespace Torvane::Engine {
class CharacterController;
}

namespace Torvane {

/// How players move: a capsule that accelerates against friction on the ground, strafes in the air and glides under a
/// parachute.
class PlayerMovementCharacterController final : public MovementAbstract {
public:
    static void Describe(Engine::Fields<PlayerMovementCharacterController>& fields);

    void Move(const EntityState& entityState) override;
    void Kill() override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    /// Nothing spins here, so this sets the linear velocity: it is how the modes stop a player.
    void SetAngualVelocity(Vector3 spd) override { moveDirection = spd; }
    Vector3 GetAngualVelocity() const override { return {}; }

    /// Empty once killed.
    Ref<Engine::CharacterController> GetCharacterController();

private:
    void Walk(const EntityState& entityState, float dt);
    void Fly(const EntityState& entityState, float dt);
    void Glide(const EntityState& entityState, float dt);
    void Land();

    float jumpSpeed = 8;
    float gravity = 20;          ///< Taken from the movement state every tick.
    float runAcceleration = 14;  ///< The limit of speed on the ground.
    float airAcceleration = 2;   ///< The speed that strafing reaches in the air; taken from the state every tick.
    float friction = 6;          ///< Per second.
    double fallTimer = 0;        ///< Game time from which a landing may sound again.
    bool falling = false;
    Ref<Engine::CharacterController> m_CharacterController;
};

}  // namespace Torvane
