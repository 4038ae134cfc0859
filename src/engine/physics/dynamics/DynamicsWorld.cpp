/*
 * Drives the simulated bodies through a physics step. Prepare first sorts them, rebuilds those
 * that changed and makes missing joints. The bodies then hand their velocities and the scenery
 * near them to the solver, and read the results back after it has stepped. Callbacks come last,
 * when the transforms are up to date. With no body awake, the step ends before the solver runs.
 */
#include "engine/physics/dynamics/DynamicsWorld.h"

#include "engine/physics/dynamics/SimulatedBody.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

int DepthOf(const std::unique_ptr<SimulatedBody>& body) {
    int depth = 0;
    for (auto parent = body->Owner().GetGameObject().Parent(); parent; parent = parent->Parent()) ++depth;
    return depth;
}

}  // namespace

DynamicsWorld::DynamicsWorld() = default;

DynamicsWorld::~DynamicsWorld() {
    // A joint refers to two bodies, so the joints all go before the first body is destroyed.
    for (const auto& body : bodies) body->Unjoin();
}

void DynamicsWorld::Add(Rigidbody& body) {
    if (!solver) solver = std::make_unique<Solver>();
    bodies.push_back(std::make_unique<SimulatedBody>(*solver, body));
    unsorted = true;
}

void DynamicsWorld::Remove(Rigidbody& body) {
    const auto found = std::ranges::find_if(bodies, [&](const auto& each) { return &each->Owner() == &body; });
    if (found == bodies.end()) return;
    Unjoin(**found);
    bodies.erase(found);
}

void DynamicsWorld::Unjoin(const SimulatedBody& body) {
    for (const auto& each : bodies) {
        if (each.get() == &body || each->IsJoinedTo(body)) each->Unjoin();
    }
}

void DynamicsWorld::PhysicsStep(float seconds) {
    if (automatic) Step(seconds);
}

void DynamicsWorld::Step(float seconds) {
    Prepare();
    bool anyAwake = false;
    // `|=` does not stop at the first body that is awake, so BeginStep runs for all of them.
    for (const auto& body : bodies) anyAwake |= body->BeginStep(seconds);
    if (!anyAwake) return;

    for (const auto& body : bodies) body->RequestScenery(seconds);
    solver->Step(seconds);
    for (const auto& body : bodies) body->EndStep(seconds);
    RaiseCallbacks();
}

void DynamicsWorld::Prepare() {
    // Moving a parent's transform moves its children's, so theirs must be written afterwards.
    if (std::exchange(unsorted, false)) std::ranges::stable_sort(bodies, {}, DepthOf);
    // Rebuilding replaces the Bullet body that joints refer to, so they are cut first. The second
    // loop makes them again, once no more bodies will be replaced.
    for (const auto& body : bodies) {
        if (!body->NeedsRebuild()) continue;
        Unjoin(*body);
        body->Rebuild();
    }
    for (const auto& body : bodies) {
        const Rigidbody* wanted = body->WantsJointWith();
        if (!wanted) continue;
        const auto other = std::ranges::find_if(bodies, [&](const auto& each) { return &each->Owner() == wanted; });
        if (other != bodies.end()) body->Join(**other);
    }
}

void DynamicsWorld::RaiseCallbacks() {
    // Everything is noted first, because a callback may add and remove bodies.
    std::vector<SimulatedBody::Touch> touches;
    std::vector<Ref<Collider>> movers;
    for (const auto& body : bodies) body->Report(touches, movers);

    for (const SimulatedBody::Touch& touch : touches) {
        // An earlier callback may have destroyed either side.
        if (!touch.body || !touch.collision.collider) continue;
        touch.body->GetGameObject().Notify([&](Component& component) {
            // A new contact gets both calls, Enter before Stay.
            if (touch.isNew) component.OnCollisionEnter(touch.collision);
            component.OnCollisionStay(touch.collision);
        });
    }
    for (const Ref<Collider>& mover : movers) {
        if (mover) CollisionWorld::Current().UpdateTriggers(*mover, CollisionWorld::Groups::Open);
    }
}

}  // namespace Torvane::Engine
