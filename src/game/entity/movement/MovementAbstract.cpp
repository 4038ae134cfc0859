/*
 * Holds what player movements share: SetMovementDir copies an input frame into `cmd`, and TakeJump
 * later consumes the pending jump and its stamina.
 */
#include "game/entity/movement/MovementAbstract.h"

#include "game/core/app/Settings.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

void MovementAbstract::Describe(Engine::Fields<MovementAbstract>& fields) {
    fields("staminaMax", &MovementAbstract::staminaMax);
    fields("staminaHeal", &MovementAbstract::staminaHeal);
    fields("staminaUseAmount", &MovementAbstract::staminaUseAmount);
}

void MovementAbstract::SetPos(Vector3 pos) { GetTransform().SetPosition(pos); }

Vector3 MovementAbstract::GetPos() const { return GetTransform().Position(); }

void MovementAbstract::SetMovementDir(const InputFrameBase& inputFrame) {
    cmd.vertical = inputFrame.ver;
    cmd.horizontal = inputFrame.hor;
    cmd.sprint = inputFrame.sprint;
    cmd.aiming = inputFrame.IsAiming();
    cmd.rotVer = inputFrame.rot.x;
    cmd.rotHor = inputFrame.rot.y;
    cmd.deltaTime = inputFrame.timestep;

    if (Settings::GetInstance().SrvHoldJumpToBhop) {
        // Follows the button, so holding it asks for another jump with every frame.
        cmd.upMove = inputFrame.jump;
        return;
    }
    // A press stays pending until a step performs it, so one made in the air fires on landing.
    if (inputFrame.jump && !lastFrameWasJump) cmd.upMove = true;
    // Remembered so that a held button counts as one press.
    lastFrameWasJump = inputFrame.jump;
}

bool MovementAbstract::TakeJump() {
    // Stamina equal to the cost is not enough. The test applies even when `m_UseStamina` is off
    // and nothing is deducted.
    if (!cmd.upMove || m_Stamina <= staminaUseAmount) return false;
    if (m_UseStamina) m_Stamina -= staminaUseAmount;
    cmd.upMove = false;
    return true;
}

void MovementAbstract::RegainStamina() {
    // Adds a fixed amount per call, regardless of elapsed time.
    if (m_UseStamina) m_Stamina = std::min(m_Stamina + staminaHeal, staminaMax);
}

Vector3 MovementAbstract::WishDirection(float horizontal, float vertical) const {
    // Normalizing keeps diagonals from being faster, but half a stick deflection also gives a
    // full-length direction.
    return Normalized(GetTransform().TransformDirection({horizontal, 0, vertical}));
}

void MovementAbstract::NotSupported(std::string_view operation) const {
    Engine::Fail("{} is not implemented for this movement", operation);
}

}  // namespace Torvane
