#pragma once

#include <cstdint>

#include "game/core/Prelude.h"

namespace Torvane::Engine {
class PathAgent;
}

namespace Torvane {

class NetworkedEntityHumanoid;
class NetworkedEntityLiving;

/// One piece of a server-driven entity's behaviour.
///
/// There is no planner and no priority: every player tick the entity walks its list in order, executes each task whose
/// condition holds and resets each of the others. A task sees what those before it did in the same tick, and the last
/// destination written wins. What tasks share lives on the entity. Times are game seconds.
class EntityAIBase {
public:
    explicit EntityAIBase(float actionInterval) : actionInterval(actionInterval) {}
    virtual ~EntityAIBase() = default;

    virtual void Initialize(NetworkedEntityLiving& owner);
    virtual bool ShouldExecute() = 0;
    virtual void Execute() = 0;
    virtual void ResetTask() {}
    /// Makes the task unready for its interval. Each task decides what its readiness gates.
    virtual void Shedule() { Shedule(actionInterval); }
    virtual bool IsReady() const;
    void Shedule(float extra);

protected:
    Engine::PathAgent& Agent() const;
    void HeadFor(Vector3 destination) const;
    /// Whether the agent has come to rest at the end of its path.
    bool HasArrived() const;
    /// Makes `enemy` the target and heads for it.
    void Pursue(NetworkedEntityLiving& enemy) const;
    float DistanceToVisual(NetworkedEntityLiving& other) const;
    /// Whether the last attacker is somebody other than the target, and nearer than any target.
    bool IsAttackerMoreUrgent() const;

    /// The entity as a humanoid, or null.
    NetworkedEntityHumanoid* Humanoid() const;
    bool IsArmed() const;
    /// Starts a blow, which the entity's visual resolves.
    void Swing() const;
    /// Pulls the trigger of the selected gun, or makes it ready when it cannot fire.
    void UseGun(std::uint32_t frameNumber) const;

    double nextActionTime = 0;
    float actionInterval;
    Ref<NetworkedEntityLiving> entity;
};

/// Where an entity is shown, which trails where it is by a few frames.
Vector3 VisualPosition(NetworkedEntityLiving& entity);

/// Lets something happen at most once in an interval.
struct Cooldown {
    /// True, and starts over, when the interval has passed.
    bool Take();

    float interval = 1;  ///< Seconds.
    double next = 0;
};

}  // namespace Torvane
