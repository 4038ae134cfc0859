#pragma once

#include "game/entity/movement/MovementAbstract.h"

namespace Torvane::Engine {
class PathAgent;
}

namespace Torvane {

class NetworkedObject;

/// The movement of every AI entity. The path agent on the same object does the walking, outside the player tick, so
/// there is no step to simulate.
class BotMovement final : public MovementAbstract {
public:
    /// Empty on a client, which never moves an AI entity by itself.
    Ref<Engine::PathAgent> Agent();

    void Move(const EntityState&) override { NotSupported("Move"); }
    void Kill() override { NotSupported("Kill"); }
    void NextPosition(Vector3, Vector3) override { NotSupported("NextPosition"); }
    void SetAngualVelocity(Vector3) override {}
    Vector3 GetAngualVelocity() const override { NotSupported("GetAngualVelocity"); }

private:
    Ref<Engine::PathAgent> m_PathAgent;
};

/// The path agent of an AI entity; empty for any other, and on a client.
Ref<Engine::PathAgent> AgentOf(NetworkedObject& entity);

}  // namespace Torvane
