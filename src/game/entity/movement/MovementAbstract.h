#pragma once

#include "game/core/Prelude.h"
#include "game/entity/EntityState.h"
#include "game/entity/movement/Cmd.h"

namespace Torvane {

struct InputFrameBase;

/// The movement simulation of an entity, on a child of its root.
///
/// The server runs it with authority and the owning client runs it to predict. Position, yaw, velocity, `grounded`,
/// `lastFrameWasJump` and stamina are the whole state: a correction restores those and replays, so nothing else may
/// change the outcome of `Move`.
class MovementAbstract : public Engine::Component {
public:
    static void Describe(Engine::Fields<MovementAbstract>& fields);

    /// Simulates one player tick of the current command.
    virtual void Move(const EntityState& entityState) = 0;
    /// Removes the collision body; from then on only outside writes move the object.
    virtual void Kill() = 0;
    /// Teleports, and faces the yaw `rot.y`.
    virtual void NextPosition(Vector3 pos, Vector3 rot) = 0;
    /// The velocity, in units a second.
    virtual void SetMoveDir(Vector3 dir) { moveDirection = dir; }
    virtual Vector3 GetMoveDir() const { return moveDirection; }
    virtual void SetAngualVelocity(Vector3 spd) = 0;
    virtual Vector3 GetAngualVelocity() const = 0;
    virtual void SetPos(Vector3 pos);
    virtual Vector3 GetPos() const;

    /// Makes the frame the current command.
    void SetMovementDir(const InputFrameBase& inputFrame);
    Cmd GetCmd() const { return cmd; }

    void SetGrounded(bool value) { grounded = value; }
    bool IsGrounded() const { return grounded; }
    void SetLastFrameWasJump(bool value) { lastFrameWasJump = value; }
    bool IsLastFrameWasJump() const { return lastFrameWasJump; }
    void SetStamina(std::int32_t value) { m_Stamina = value; }
    std::int32_t GetStamina() const { return m_Stamina; }
    std::int32_t GetMaxStamina() const { return staminaMax; }
    void SetUseStamina(bool value) { m_UseStamina = value; }
    bool GetUseStamina() const { return m_UseStamina; }
    /// The state that the last step was given, or Jump if it jumped.
    EnumEntityState GetEnumEntityState() const { return enumEntityState; }
    Transform& GetMyTransform() const { return GetTransform(); }

protected:
    /// If a jump is wanted and affordable, consumes the request and its stamina.
    bool TakeJump();
    void RegainStamina();
    /// The unit direction in the world of input axes, turned as the object is; zero without input.
    Vector3 WishDirection(float horizontal, float vertical) const;
    /// For an operation that makes no sense on this kind of simulation.
    [[noreturn]] void NotSupported(std::string_view operation) const;

    Cmd cmd;
    bool lastFrameWasJump = false;
    bool grounded = false;
    Vector3 moveDirection{};
    std::int32_t m_Stamina = 400;
    bool m_UseStamina = true;
    std::int32_t staminaMax = 400;
    std::int32_t staminaHeal = 1;  ///< Per tick.
    std::int32_t staminaUseAmount = 100;
    EnumEntityState enumEntityState = EnumEntityState::None;
};

}  // namespace Torvane
