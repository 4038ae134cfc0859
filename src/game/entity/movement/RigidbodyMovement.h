#pragma once

#include "game/entity/movement/MovementAbstract.h"

namespace Torvane::Engine {
class Rigidbody;
}

namespace Torvane {

/// A simulation whose pose and velocities live in the rigid body on its object.
class RigidbodyMovement : public MovementAbstract {
public:
    void Kill() override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    void SetMoveDir(Vector3 dir) override;
    Vector3 GetMoveDir() const override;
    void SetAngualVelocity(Vector3 spd) override;
    Vector3 GetAngualVelocity() const override;

    /// Empty once killed.
    Ref<Engine::Rigidbody> GetRigidbody() const;

private:
    mutable Ref<Engine::Rigidbody> m_Rigidbody;
};

}  // namespace Torvane
