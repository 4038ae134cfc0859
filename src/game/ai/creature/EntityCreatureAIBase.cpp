/*
 * Makes an animal's decisions in one pass: settle the target, advance the running action, then
 * behave by temperament. The steps share entity->targetEntityAI, and Hunt and
 * HandlePeacefulBehaviour clear it when it is out of sight, so that ChooseEnemy can pick afresh.
 * Walking and chasing go through Go and Halt, which change the agent's stop flag and the published
 * state together. patrolDestPos and patrolRestEndTime carry a walk and its rest from one call to
 * the next.
 */
#include "game/ai/creature/EntityCreatureAIBase.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/tasks/BotTactics.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemMelee.h"

namespace Torvane {

// Lets two temperaments share HandlePatrol: Hunt passes a tolerance of 0.1 and rests of 2 to 4
// seconds, the peaceful kind 0.5 and 4 to 8.
struct EntityCreatureAIBase::Wandering {
    float arrivalDistance;
    float shortestRest;  ///< Seconds, like the next.
    float longestRest;
    std::string_view stuckMessage;
};

namespace {

// Slightly more than kChaseStopDistance, so an agent that stops about 1 unit away is told to halt
// and not to run again.
constexpr float kChaseDistance = 1.1f;
constexpr float kChaseStopDistance = 1;
// Smaller than both arrival distances in use, so the agent does not stop before HandlePatrol can
// count the point as reached.
constexpr float kWanderStopDistance = 0.05f;
constexpr float kFlightDistance = 20;  ///< A peaceful animal runs from a threat that is this near.
constexpr float kMeleeDistance = 1.5f;

}  // namespace

void EntityCreatureAIBase::Execute() {
    ChooseEnemy();
    // Comes before the attack: if this ends the action, HandleAttack can start a new one in the
    // same call.
    handleAction();

    // An entity that is no animal has no temperament; it fights and chases a target in sight and
    // otherwise keeps its last movement order.
    if (!entity.As<NetworkedEntityCreature>()) {
        if (!entity->CanSeeTarget()) return;
        HandleAttack();
        return HandleChaseTargetEntity();
    }
    switch (Temperament()) {
        case CreatureBehaviourType::Aggressive: return Hunt();
        case CreatureBehaviourType::Pacifist: return HandlePeacefulBehaviour();
        case CreatureBehaviourType::Neutal:
            if (entity->CanSeeTarget()) HandleAttack();
            return;
        case CreatureBehaviourType::None: return;
    }
}

void EntityCreatureAIBase::ChooseEnemy() {
    const Ref<NetworkedEntityLiving> enemy = entity->FindClosestEnemy();
    if (!enemy) return;
    if (entity->targetEntityAI) return HandleSwitchCloserTarget(*enemy);
    if (entity->CanSee(*enemy)) entity->targetEntityAI = enemy;
}

void EntityCreatureAIBase::handleAction() {
    if (entity->GetCurrentAction()) entity->ConsumeAction();
}

void EntityCreatureAIBase::HandleSwitchCloserTarget(NetworkedEntityLiving& closerEnemy) {
    // The sight test is the costly one, so it comes last.
    const float current = DistanceTo(*entity->targetEntityAI);
    // With a current target 20 away, a visible enemy at 12 takes over. With one 14 away, even an
    // enemy at 2 does not, as the threshold is 15.
    if (current > switchDistanceThreshold && DistanceTo(closerEnemy) < current && entity->CanSee(closerEnemy))
        entity->targetEntityAI = closerEnemy;
}

void EntityCreatureAIBase::Hunt() {
    if (entity->CanSeeTarget()) {
        entity->LookAtTarget(entity->GetFixedTargetPos());
        HandleAttack();
        HandleChaseTargetEntity();
    } else {
        entity->targetEntityAI = nullptr;
        HandlePatrol({0.1f, 2, 4, "Агент не может достичь цели"});
        // The target was just cleared, so the last attacker, if there is one, takes its place for
        // the next call.
        HandleOnAttack();
    }
}

void EntityCreatureAIBase::HandleAttack() {
    // A running action blocks a new attack until it has finished.
    if (entity->GetCurrentAction()) return;
    if (NetworkedEntityHumanoid* humanoid = Humanoid()) return AttackAsHumanoid(*humanoid);
    Swing();
}

void EntityCreatureAIBase::AttackAsHumanoid(NetworkedEntityHumanoid& humanoid) {
    if (DistanceTo(*entity->targetEntityAI) > kMeleeDistance) {
        humanoid.SetCurrentSlotIndex(SlotIndex(EquipmentSlot::PrimaryWeapon));
        // The counter advances only on calls that use the gun, and UseGun receives the value from
        // before the increment.
        if (BotTactics::HasGun(&humanoid)) UseGun(frameNumber++);
        return;
    }
    constexpr int kMeleeSlot = SlotIndex(EquipmentSlot::MeleeWeapon);
    // Without a melee weapon the selected slot stays, and the swing follows all the same.
    if (humanoid.Inventory().GetInventoryAt(kMeleeSlot).GetItemAs<ItemMelee>())
        humanoid.SetCurrentSlotIndex(kMeleeSlot);
    Swing();
}

void EntityCreatureAIBase::HandleChaseTargetEntity() {
    const Ref<NetworkedEntityLiving> target = entity->targetEntityAI;
    if (target && DistanceTo(*target) > kChaseDistance) {
        Go(target->GetPos(), CreatureState::Running);
    } else {
        Halt();
    }
    Agent().endReachedDistance = kChaseStopDistance;
}

void EntityCreatureAIBase::HandleOnAttack() {
    if (!entity->targetEntityAI) entity->targetEntityAI = entity->GetLastAttacker();
}

void EntityCreatureAIBase::HandlePeacefulBehaviour() {
    // The attacker is tested first, so one 18 away decides the flight even if the target is only 5
    // away. Exactly 20 still counts as near.
    for (const Ref<NetworkedEntityLiving>& threat : {entity->GetLastAttacker(), entity->targetEntityAI}) {
        if (threat && DistanceTo(*threat) <= kFlightDistance) return HandleRunAway(*threat);
    }
    if (!entity->CanSeeTarget()) entity->targetEntityAI = nullptr;
    HandlePatrol({0.5f, 4, 8, "Агент не может достичь цели или застрял. Пересчёт пути."});
}

void EntityCreatureAIBase::HandleRunAway(NetworkedEntityLiving& threat) {
    Agent().isStopped = false;  // It may have been resting.
    FleeFrom(threat.GetPos(), runAwayRadius);
}

void EntityCreatureAIBase::HandlePatrol(const Wandering& manner) {
    if (Time::Now() < patrolRestEndTime) return Halt();

    Agent().endReachedDistance = kWanderStopDistance;
    if (patrolDestPos == kZero || Distance(entity->GetPos(), patrolDestPos) <= manner.arrivalDistance) {
        // Arriving, or having no point yet, starts a rest. Arrival at second 100 with rests of 2
        // to 4 means walking on between 102 and 104.
        patrolRestEndTime = Time::Now() + Random::Range(manner.shortestRest, manner.longestRest);
        patrolDestPos = entity->GetRandomPosition();
        // The path is ordered already, but Halt holds the agent until the rest is over and Go
        // releases it.
        HeadFor(patrolDestPos);
        return Halt();
    }
    // The path has ended short of the point.
    if (HasArrived()) {
        Log::Debug("{}", manner.stuckMessage);
        // No rest here: the replacement point is walked to at once.
        patrolDestPos = entity->GetRandomPosition();
    }
    Go(patrolDestPos, CreatureState::Walking);
}

void EntityCreatureAIBase::Go(Vector3 destination, CreatureState state) const {
    Agent().isStopped = false;
    HeadFor(destination);
    SetState(state);
}

void EntityCreatureAIBase::Halt() const {
    Agent().isStopped = true;
    SetState(CreatureState::Standing);
}

float EntityCreatureAIBase::DistanceTo(NetworkedEntityLiving& other) const {
    return Distance(entity->GetPos(), other.GetPos());
}

}  // namespace Torvane
