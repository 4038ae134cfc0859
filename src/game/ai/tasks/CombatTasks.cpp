/*
 * Holds the tasks that choose, follow and fight a target. They cooperate through the entity's
 * targetEntityAI and the agent's destination: one task sets the target, and the others read it in
 * the same or a later tick. Most work is throttled by IsReady and Shedule, while the attack task
 * also uses its readiness to alternate between aiming and striking.
 */
#include "game/ai/tasks/CombatTasks.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/tasks/BotTactics.h"
#include "game/entity/NetworkedEntityHumanoid.h"

namespace Torvane {
namespace {

constexpr float kGunRange = 10;  ///< The distances that a fighter tries to keep.
constexpr float kMeleeRange = 1.5f;
constexpr float kRangeTolerance = 1;
constexpr float kStepBack = 2;
constexpr float kGunStopDistance = 3;
constexpr float kMeleeStopDistance = 1.1f;

}  // namespace

bool EntityAIFindClosestEnemy::ShouldExecute() { return !entity->targetEntityAI && IsReady(); }

void EntityAIFindClosestEnemy::Execute() {
    entity->targetEntityAI = entity->FindClosestEnemy();
    if (entity->targetEntityAI) {
        const Vector3 eye = entity->GetFixedTargetPos();
        entity->LookAtTarget(eye);
        HeadFor(eye);
    }
    // Also runs when nothing was found, so a failed search is not repeated on every tick.
    Shedule();
}

bool EntityAIAttackTarget::ShouldExecute() { return entity->targetEntityAI && IsArmed() && entity->CanSeeTarget(); }

// ShouldExecute guarantees a target and, through IsArmed, a humanoid that is not null. Movement is
// handled first, so a fighter keeps its distance even while a swing or reload is running.
void EntityAIAttackTarget::Execute() {
    NetworkedEntityHumanoid* humanoid = Humanoid();
    if (walk.Take()) distanceToTarget = MoveTowardsTargetWithDodging2(*humanoid);
    // A running action advances only here, so a reload pauses while the target is out of sight.
    if (entity->GetCurrentAction()) return entity->ConsumeAction();

    const bool hasGun = BotTactics::HasGun(humanoid);
    if (!IsReady()) {
        // Outside the arms race, a fighter without a gun strikes on the ticks between two turns
        // towards its target; the ready tick below only turns it.
        if (!hasGun && !BotTactics::IsInArmsRace(*humanoid)) Strike();
        return;
    }

    Shedule();
    entity->LookAtTarget(entity->GetFixedTargetPos());
    if (hasGun) {
        Agent().endReachedDistance = kGunStopDistance;
        UseGun(frameNumber);
    } else if (BotTactics::IsInArmsRace(*humanoid)) {
        Strike();
    }
    ++frameNumber;
}

void EntityAIAttackTarget::Strike() {
    Agent().endReachedDistance = kMeleeStopDistance;
    Swing();
}

void EntityAIAttackTarget::ResetTask() {
    // No other task moves a fighter that has a target, so one that slipped behind cover would be waited for where the
    // fighter stopped, for ever.
    if (!entity->targetEntityAI || !IsArmed()) return;
    const Engine::PathAgent& agent = Agent();
    // Waiting for rest and for a finished path keeps this from planning a new route on every tick.
    if (!agent.IsPathPending() && agent.Velocity() == kZero) HeadFor(entity->targetEntityAI->GetPos());
}

float EntityAIAttackTarget::MoveTowardsTargetWithDodging2(NetworkedEntityHumanoid& entityHumanoid) {
    const Vector3 here = entity->GetPos();
    const Vector3 there = entity->targetEntityAI->GetPos();
    const float distance = Distance(here, there);
    const bool hasGun = BotTactics::HasGun(&entityHumanoid);

    // A blow has no slack: standing still any further away would be striking at the air for ever.
    if (distance > (hasGun ? kGunRange + kRangeTolerance : kMeleeRange)) {
        HeadFor(there);
    } else if (!hasGun || distance >= kGunRange - kRangeTolerance) {
        HeadFor(here);
    } else {
        HeadFor(here + Normalized(here - there) * kStepBack);
    }
    return distance;
}

bool EntityAISwitchTargetIfCloser::ShouldExecute() { return entity->targetEntityAI && IsReady() && IsArmed(); }

void EntityAISwitchTargetIfCloser::Execute() {
    // Scheduled first, so the early returns below are throttled too.
    Shedule();
    const float current = DistanceToVisual(*entity->targetEntityAI);
    // A target within 15 is kept whatever else is near. One at 20 is dropped for a visible enemy
    // at 12.
    if (current <= switchDistanceThreshold) return;
    const Ref<NetworkedEntityLiving> other = FindCloserEnemyInSight();
    if (other && DistanceToVisual(*other) < current) Pursue(*other);
}

Ref<NetworkedEntityLiving> EntityAISwitchTargetIfCloser::FindCloserEnemyInSight() const {
    const Ref<NetworkedEntityLiving> closest = entity->FindClosestEnemy();
    // Only the single closest enemy is considered; if it is hidden, no farther one is tried.
    return closest && closest != entity->targetEntityAI && entity->CanSee(*closest) ? closest : nullptr;
}

bool EntityAIReactToAttacked::ShouldExecute() { return IsReady() && IsAttackerMoreUrgent() && IsArmed(); }

void EntityAIReactToAttacked::Execute() {
    // The attacker is fetched again rather than carried over from ShouldExecute, hence the second
    // null check.
    if (const auto attacker = entity->GetLastAttacker()) Pursue(*attacker);
    Shedule();
}

bool EntityAIMoveToTarget::ShouldExecute() { return entity->targetEntityAI && IsReady(); }

void EntityAIMoveToTarget::Execute() {
    Pursue(*entity->targetEntityAI);
    Shedule();
}

}  // namespace Torvane
