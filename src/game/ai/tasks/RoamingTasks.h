#pragma once

#include "game/ai/tasks/EntityAIBase.h"

namespace Torvane {

/// For a large map: find a gun, then hunt the closest enemy. It keeps timers of its own instead of its interval.
class EntityAISearchForEnemies final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
    void ResetTask() override { hasReachedDestination = false; }

private:
    void SearchForWeapon();
    void HuntOrRoam(Ref<NetworkedEntityLiving> enemy);
    void SetDestination(Vector3 destination);
    void CheckIfReachedDestination();

    double armedEnemyTimer = 0;     ///< When an unarmed entity next looks for a gun.
    double lastSeenEnemyTimer = 0;  ///< When it next looks for the closest enemy.
    double closestEnemyTimer = 0;   ///< When, without a target, it next picks a random one.
    float randomEnemySearchInterval = 2;
    float closestEnemySearchIntervalMin = 3;
    float closestEnemySearchIntervalMax = 6;
    bool hasReachedDestination = false;
};

/// Without a target: roams, visits the last sighting and the places of gunshots, and takes an enemy that it sees.
class EntityAIPatrol final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;

private:
    void ChoosePatrolPoint();
    void LookAndListen();
    void PatrolTo(Vector3 point);

    double nextPatrolTime = 0;
    float patrolIntervalMin = 2;
    float patrolIntervalMax = 5;
    float soundRange = 75;
    Vector3 patrolPos{};  ///< Zero for none.
};

}  // namespace Torvane
