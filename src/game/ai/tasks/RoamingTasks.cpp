/*
 * Moves an entity about while it looks for enemies, in two tasks that share its targetEntityAI.
 * The search task runs on timers of its own: an enemy search that succeeds sets the target and
 * walks to it, one that fails walks to a random position, and an arrival makes both enemy searches
 * due again. The patrol task wants to run only without a target, so spotting an enemy ends its own
 * condition. Until then it heads for one point, patrolPos, which a gunshot or the last target
 * position can replace.
 */
#include "game/ai/tasks/RoamingTasks.h"

#include "engine/navigation/PathAgent.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {
namespace {

constexpr float kPatrolPointReach = 2;

}  // namespace

bool EntityAISearchForEnemies::ShouldExecute() {
    return Time::Now() > lastSeenEnemyTimer || Time::Now() > closestEnemyTimer || !entity->targetEntityAI;
}

void EntityAISearchForEnemies::Execute() {
    const double now = Time::Now();
    // While unarmed, this takes up the whole tick, at most once per randomEnemySearchInterval; the
    // ticks between go on to the enemy searches.
    if (now > armedEnemyTimer && !IsArmed()) return SearchForWeapon();

    if (now > lastSeenEnemyTimer) {
        HuntOrRoam(entity->FindClosestEnemy());
        lastSeenEnemyTimer = now + randomEnemySearchInterval;
    }
    // Comes after the search for the closest enemy, so a target found just above already rules out
    // the random pick.
    if (!entity->targetEntityAI && now > closestEnemyTimer) {
        HuntOrRoam(entity->FindRandomEnemy());
        closestEnemyTimer = now + Random::Range(closestEnemySearchIntervalMin, closestEnemySearchIntervalMax);
    }
    // Runs last because an arrival must overwrite the times that the searches above have just set.
    CheckIfReachedDestination();
}

void EntityAISearchForEnemies::SearchForWeapon() {
    const Ref<NetworkedEntity> weapon = entity->FindClosestWeapon();
    SetDestination(weapon ? weapon->GetPos() : entity->GetRandomPosition());
    lastSeenEnemyTimer = closestEnemyTimer = Time::Now();
    CheckIfReachedDestination();
    armedEnemyTimer = Time::Now() + randomEnemySearchInterval;
}

void EntityAISearchForEnemies::HuntOrRoam(Ref<NetworkedEntityLiving> enemy) {
    // Finding nobody keeps the old target and changes only the destination.
    if (enemy) entity->targetEntityAI = enemy;
    SetDestination(enemy ? VisualPosition(*enemy) : entity->GetRandomPosition());
}

void EntityAISearchForEnemies::SetDestination(Vector3 destination) {
    HeadFor(destination);
    // Heading again for the point that it has reached starts no new walk, and is no new arrival: else each arrival
    // would make the searches due on the next tick, for as long as it stood there.
    if (Agent().IsPathPending()) hasReachedDestination = false;
}

void EntityAISearchForEnemies::CheckIfReachedDestination() {
    // The flag makes one arrival count once; without it, standing still would reset both timers on
    // every tick.
    if (hasReachedDestination || !HasArrived()) return;
    hasReachedDestination = true;
    lastSeenEnemyTimer = closestEnemyTimer = Time::Now();
}

bool EntityAIPatrol::ShouldExecute() { return !entity->targetEntityAI; }

void EntityAIPatrol::Execute() {
    if (Time::Now() > nextPatrolTime) {
        ChoosePatrolPoint();
        nextPatrolTime = Time::Now() + Random::Range(patrolIntervalMin, patrolIntervalMax);
    }
    if (IsReady()) {
        LookAndListen();
        Shedule();
    }
}

void EntityAIPatrol::ChoosePatrolPoint() {
    // A point on a roof is never reached; the end of the path has to do.
    const bool reached = Distance(entity->GetPos(), patrolPos) < kPatrolPointReach ||
                         (Agent().Destination() == patrolPos && HasArrived());
    if (entity->lastTargetPosition == kZero) {
        if (patrolPos == kZero || reached) PatrolTo(entity->GetRandomPosition());
    } else if (reached) {
        entity->ResetLastTargetPosition();
        // With no point left, the next choice without a last target position picks a random one.
        patrolPos = kZero;
    } else {
        PatrolTo(entity->lastTargetPosition);
    }
}

void EntityAIPatrol::LookAndListen() {
    if (const auto enemy = entity->FindClosestEnemy(); enemy && entity->CanSee(*enemy)) {
        entity->targetEntityAI = enemy;
        entity->LookAtTarget(entity->GetFixedTargetPos());
    } else if (const auto world = entity->WorldObj.As<WorldServer>()) {
        const Vector3 shot = world->GetClosestSound(entity->GetPos(), soundRange).Position;
        if (shot != kZero) PatrolTo(shot);
    }
}

void EntityAIPatrol::PatrolTo(Vector3 point) {
    patrolPos = point;
    HeadFor(point);
}

}  // namespace Torvane
