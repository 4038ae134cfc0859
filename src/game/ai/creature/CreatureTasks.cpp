/*
 * Implements small tasks that work together through entity->targetEntityAI. Patrol runs while it
 * is empty and fills it; attack, chase, flight at low health and the stuck check need it set.
 * Chase, the stuck check and the calming down after an attack clear it, which lets patrol run
 * again. Tasks gated by IsReady call Shedule after acting to begin the next wait.
 */
#include "game/ai/creature/CreatureTasks.h"

#include "engine/navigation/PathAgent.h"

namespace Torvane {
namespace {

constexpr float kStuckDistance = 0.1f;

}  // namespace

bool EntityCreatureAIAttack::ShouldExecute() {
    return HasRecord() && entity->targetEntityAI && IsReady() &&
           Distance(entity->GetPos(), entity->GetFixedTargetPos()) <= attackRange;
}

void EntityCreatureAIAttack::Execute() {
    entity->LookAtTarget(entity->GetFixedTargetPos());
    Swing();
    Shedule();
}

bool EntityCreatureAIChase::ShouldExecute() { return HasRecord() && entity->targetEntityAI && IsReady(); }

void EntityCreatureAIChase::Execute() {
    const float distance = DistanceToVisual(*entity->targetEntityAI);
    // With a radius of 20 and a stopping distance of 1, a target 10 away is pursued, while one at
    // 20 or at 1 is dropped.
    if (distance < chaseRadius && distance > Agent().endReachedDistance) {
        Pursue(*entity->targetEntityAI);
        SetState(CreatureState::Running);
    } else {
        entity->targetEntityAI = nullptr;
    }
    Shedule();
}

void EntityCreatureAIPatrol::Execute() {
    if (IsReady()) {
        // The result is kept between searches, so sight can be tested more often than the search
        // runs.
        closestEnemy = entity->FindClosestEnemy();
        Shedule();
    }
    if (closestEnemy) {
        // An enemy that exists but is out of sight still keeps the idle branch below from running.
        if (view.Take() && entity->CanSee(*closestEnemy)) HandlePatrol(*closestEnemy);
    } else if (patrol.Take()) {
        Random::Value() > 0.5f ? Wander() : SetState(CreatureState::Standing);
        entity->LookAtTarget(entity->GetFixedTargetPos());
    }
}

void EntityCreatureAIPatrol::HandlePatrol(NetworkedEntityLiving& enemy) {
    // Setting the target also ends the patrol, whose ShouldExecute wants none.
    entity->targetEntityAI = enemy;
    if (Temperament() == CreatureBehaviourType::Pacifist) return FleeFrom(VisualPosition(enemy), patrolRadius);
    Wander();
    entity->LookAtTarget(entity->GetFixedTargetPos());
}

void EntityCreatureAIPatrol::Wander() const {
    HeadFor(entity->GetRandomPosition());
    SetState(CreatureState::Walking);
}

void EntityCreatureAIReactToAttackedRun::Execute() {
    if (const auto attacker = entity->GetLastAttacker()) FleeFrom(VisualPosition(*attacker), runAwayRadius);
    Shedule();
}

void EntityCreatureAIReactToAttackedRun::ResetTask() {
    const auto attacker = entity->GetLastAttacker();
    // Until the attacker is at least runAwayRadius away, the state and target stay as they are.
    if (!attacker || DistanceToVisual(*attacker) < runAwayRadius) return;
    SetState(CreatureState::Standing);
    entity->targetEntityAI = nullptr;
}

bool EntityCreatureAIRunAway::ShouldExecute() {
    return HasRecord() && entity->targetEntityAI && IsReady() &&
           entity->dataContainer.entityData.health < criticalHealthLevel;
}

void EntityCreatureAIRunAway::Execute() {
    FleeFrom(VisualPosition(*entity->targetEntityAI), runAwayRadius);
    Shedule();
}

bool EntityCreatureAIStuckFix::ShouldExecute() {
    const auto state = static_cast<CreatureState>(entity->dataContainer.entityData.stateID);
    // A standing or resting animal stays put on purpose, so it does not count as stuck.
    return entity->targetEntityAI && IsReady() && (state == CreatureState::Walking || state == CreatureState::Running);
}

void EntityCreatureAIStuckFix::Execute() {
    // Compares with the position at the previous run: 0.05 units of progress counts as stuck, 0.1
    // does not.
    if (Distance(entity->GetPos(), lastPosition) < kStuckDistance) {
        HeadFor(entity->GetRandomPosition());
        entity->targetEntityAI = nullptr;
    }
    lastPosition = entity->GetPos();
    Shedule();
}

}  // namespace Torvane
