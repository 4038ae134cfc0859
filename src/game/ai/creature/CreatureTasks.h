#pragma once

#include "game/ai/creature/CreatureTask.h"

// Small tasks from which an animal's behaviour can be put together, in place of the one brain.
namespace Torvane {

/// Strikes at a target whose eye is within range.
class EntityCreatureAIAttack final : public CreatureTask {
public:
    EntityCreatureAIAttack(float attackRange, float actionInterval)
        : CreatureTask(actionInterval), attackRange(attackRange) {}

    bool ShouldExecute() override;
    void Execute() override;

private:
    float attackRange;
};

/// Runs after the target, and drops it once it is out of the radius or has been reached.
class EntityCreatureAIChase final : public CreatureTask {
public:
    EntityCreatureAIChase(float chaseRadius, float actionInterval)
        : CreatureTask(actionInterval), chaseRadius(chaseRadius) {}

    bool ShouldExecute() override;
    void Execute() override;

private:
    float chaseRadius;
};

/// Without a target, takes up one state.
template <CreatureState State>
class EntityCreatureAIPose final : public CreatureTask {
public:
    using CreatureTask::CreatureTask;

    bool ShouldExecute() override { return HasRecord() && !entity->targetEntityAI && IsReady(); }
    void Execute() override {
        SetState(State);
        Shedule();
    }
};

using EntityCreatureAIIdle = EntityCreatureAIPose<CreatureState::Standing>;
using EntityCreatureAIResting = EntityCreatureAIPose<CreatureState::Resting>;

/// Without a target, watches for the closest enemy; with no enemy anywhere, wanders or stands by turns.
class EntityCreatureAIPatrol final : public CreatureTask {
public:
    EntityCreatureAIPatrol(float patrolRadius, float actionInterval)
        : CreatureTask(actionInterval), patrolRadius(patrolRadius) {}

    bool ShouldExecute() override { return entity && !entity->targetEntityAI; }
    void Execute() override;

private:
    void HandlePatrol(NetworkedEntityLiving& enemy);
    void Wander() const;

    float patrolRadius;
    Cooldown view{0.25f};
    Cooldown patrol{10};
    Ref<NetworkedEntityLiving> closestEnemy;
};

/// Flees from the last attacker, and calms down once that is far enough away.
class EntityCreatureAIReactToAttackedRun final : public CreatureTask {
public:
    EntityCreatureAIReactToAttackedRun(float actionInterval, float runAwayRadius)
        : CreatureTask(actionInterval), runAwayRadius(runAwayRadius) {}

    bool ShouldExecute() override { return IsReady() && IsAttackerMoreUrgent(); }
    void Execute() override;
    void ResetTask() override;

private:
    float runAwayRadius;
};

/// Flees from the target when health is below the critical level.
class EntityCreatureAIRunAway final : public CreatureTask {
public:
    EntityCreatureAIRunAway(float runAwayRadius, float actionInterval, float criticalHealthLevel = 22)
        : CreatureTask(actionInterval), runAwayRadius(runAwayRadius), criticalHealthLevel(criticalHealthLevel) {}

    bool ShouldExecute() override;
    void Execute() override;

private:
    float runAwayRadius;
    float criticalHealthLevel;
};

/// Gives up a target towards which the animal walks or runs without getting anywhere.
class EntityCreatureAIStuckFix final : public CreatureTask {
public:
    using CreatureTask::CreatureTask;

    bool ShouldExecute() override;
    void Execute() override;

private:
    Vector3 lastPosition{};
};

}  // namespace Torvane
