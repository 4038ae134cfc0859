/*
 * Steps a player's capsule through one tick from the current command and the entity state. `Move`
 * picks gliding, walking or flying to shape `moveDirection`, then moves the capsule once by that
 * velocity. Whether the feet are down is read after the move, so a step acts on the ground contact
 * of the step before. Gravity, air acceleration and the movement state are taken anew at each
 * step, while `falling` and `fallTimer` steer only the landing sound, so a replay moves the same
 * without restoring them.
 */
#include "game/entity/movement/PlayerMovementCharacterController.h"

#include "engine/audio/Footsteps.h"
#include "engine/physics/CharacterController.h"
#include "game/core/app/Settings.h"
#include "game/entity/movement/Acceleration.h"

namespace Torvane {
namespace {

constexpr float kAimingAcceleration = 0.75f;
constexpr float kLandingVolume = 0.8f;
constexpr double kLandingSoundPause = 0.1;

// Under a parachute, as shares of the state's values.
constexpr float kGlideAcceleration = 1.5f;
constexpr float kGlideSpeed = 0.5f;
constexpr float kGlideGravity = 0.7f;
constexpr float kGlideFriction = 0.3f;
// Units a second, not a share.
constexpr float kGlideFallSpeed = 10;

}  // namespace

void PlayerMovementCharacterController::Describe(Engine::Fields<PlayerMovementCharacterController>& fields) {
    using Self = PlayerMovementCharacterController;
    fields.Inherit<MovementAbstract>();
    fields("jumpSpeed", &Self::jumpSpeed);
    fields("gravity", &Self::gravity);
    fields("runAcceleration", &Self::runAcceleration);
    fields("airAcceleration", &Self::airAcceleration);
    fields("friction", &Self::friction);
}

Ref<Engine::CharacterController> PlayerMovementCharacterController::GetCharacterController() {
    if (!m_CharacterController) m_CharacterController = GetComponent<Engine::CharacterController>();
    return m_CharacterController;
}

void PlayerMovementCharacterController::Move(const EntityState& entityState) {
    const Ref<Engine::CharacterController> controller = GetCharacterController();
    if (!controller) return;
    const float dt = Settings::GetInstance().TickrateDelta;
    controller->SetShape(entityState.centre, entityState.radius, entityState.height);
    gravity = entityState.gravity;
    airAcceleration = entityState.airAcceleration;
    enumEntityState = entityState.enumEntityState;
    // Comes before the branches, because `WishDirection` and `Glide` take the facing from the
    // transform.
    GetTransform().SetLocalEulerAngles({0, cmd.rotHor, 0});

    const bool glides = enumEntityState == EnumEntityState::Parachute;
    if (glides) {
        Glide(entityState, dt);
    } else {
        grounded ? Walk(entityState, dt) : Fly(entityState, dt);
        moveDirection.y -= gravity * dt;
    }
    controller->Move(moveDirection * dt);
    grounded = controller->IsGrounded();
    if (!glides) RegainStamina();
}

void PlayerMovementCharacterController::Walk(const EntityState& entityState, float dt) {
    if (TakeJump()) {
        // This speed still passes through the clamp and friction below, and through gravity in
        // `Move`, within the same tick, so the player leaves the ground with less than
        // `jumpSpeed`.
        moveDirection.y = jumpSpeed;
        enumEntityState = EnumEntityState::Jump;
    }
    if (std::exchange(falling, false)) Land();

    const float acceleration = entityState.moveSpeed * (cmd.aiming ? kAimingAcceleration : 1);
    const Vector3 wish = WishDirection(cmd.horizontal, cmd.vertical);
    if (Acceleration::OnGround(moveDirection, wish, runAcceleration, acceleration * dt)) {
        moveDirection = ClampLength(moveDirection, runAcceleration);
    }
    // Friction also takes from the vertical speed, which settles at a small downward push and keeps the feet down.
    moveDirection *= Acceleration::FrictionFactor(friction, dt);
}

void PlayerMovementCharacterController::Fly(const EntityState& entityState, float dt) {
    // Tells the next `Walk` that it is a landing. Only sideways input steers in the air; forward
    // and back are ignored.
    falling = true;
    Acceleration::InAir(moveDirection, WishDirection(cmd.horizontal, 0), airAcceleration, entityState.moveSpeed * dt);
}

void PlayerMovementCharacterController::Glide(const EntityState& entityState, float dt) {
    const Vector3 push = Flat(GetTransform().Forward()) * (kGlideAcceleration * airAcceleration * dt);
    const Vector3 level = ClampLength(Flat(moveDirection) + push, kGlideSpeed * entityState.moveSpeed);
    // The cap works at once: a player who opens the parachute while falling at 30 falls at 10
    // after this tick. A rise is not limited.
    const float fall = std::max(moveDirection.y - gravity * kGlideGravity * dt, -kGlideFallSpeed);
    moveDirection = level * Acceleration::FrictionFactor(kGlideFriction * friction, dt) + kUp * fall;
}

void PlayerMovementCharacterController::Land() {
    // A landing at 5.0 sounds and blocks others until 5.1; one at 5.05 is silent and does not
    // extend the pause.
    if (Time::Now() <= fallTimer) return;
    fallTimer = Time::Now() + kLandingSoundPause;
    if (const auto footsteps = Root().GetComponentInChildren<Engine::Footsteps>()) {
        footsteps->Play(GetTransform(), kLandingVolume, Engine::FootstepKind::Walk);
    }
}

void PlayerMovementCharacterController::Kill() { Destroy(GetCharacterController()); }

// The velocity is kept, so a moving player moves on from the new place. The yaw lasts until the
// next `Move` applies the command's.
void PlayerMovementCharacterController::NextPosition(Vector3 pos, Vector3 rot) {
    GetTransform().SetPosition(pos);
    GetTransform().SetLocalEulerAngles({0, rot.y, 0});
}

}  // namespace Torvane
