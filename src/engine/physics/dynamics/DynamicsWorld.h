#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

class Rigidbody;
class SimulatedBody;
class Solver;

/// Steps the bodies that are not kinematic. With none, or with all asleep, a step costs nothing.
class DynamicsWorld final : public System {
public:
    static DynamicsWorld& Current() { return Runtime::Current().Service<DynamicsWorld>(); }
    DynamicsWorld();
    ~DynamicsWorld() override;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void PhysicsStep(float seconds) override;
    void Step(float seconds);

    bool automatic = true;

private:
    void Prepare();
    void Unjoin(const SimulatedBody& body);
    void RaiseCallbacks();

    std::unique_ptr<Solver> solver;                      ///< Made with the first body.
    std::vector<std::unique_ptr<SimulatedBody>> bodies;  ///< Parents before their descendants, once prepared.
    bool unsorted = false;
};

}  // namespace Torvane::Engine
