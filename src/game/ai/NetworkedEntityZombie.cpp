/*
 * Sets up a zombie's tasks on the server and answers the questions the shared AI asks of it. Start
 * adds the tasks and then calls InitTask, after which they find targets through the two enemy
 * searches, both filtered by IsPrey. Loot is tied to OnDeath and depends on who dealt the damage.
 */
#include "game/ai/NetworkedEntityZombie.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/BotMovement.h"
#include "game/ai/tasks/CombatTasks.h"
#include "game/ai/tasks/RoamingTasks.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/LootTable.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kZombieEntityID = 10;
constexpr float kSightInterval = 1;
constexpr float kStrikingDistance = 1.5f;

bool IsPrey(NetworkedEntityLiving& other) {
    // Zombies are humanoids too, so the cast alone would let them hunt one another; the cast in
    // turn rules out animals.
    return other.dataContainer.entityData.entityID != kZombieEntityID && dynamic_cast<NetworkedEntityHumanoid*>(&other);
}

}  // namespace

NetworkedEntityZombie::NetworkedEntityZombie() { sightInterval = kSightInterval; }

void NetworkedEntityZombie::Start() {
    NetworkedEntityAIHumanoid::Start();
    if (IsClient()) return;
    // The server needs an agent to exist by now; clients have already returned.
    AgentOf(*this)->endReachedDistance = kStrikingDistance;
    AddAITask(std::make_unique<EntityAIPatrol>(1));
    AddAITask(std::make_unique<EntityAIAttackTarget>(0.1f));
    AddAITask(std::make_unique<EntityAIReactToAttacked>(1));
    AddAITask(std::make_unique<EntityAISwitchTargetIfCloser>(1));
    InitTask();
}

bool NetworkedEntityZombie::AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) {
    return TakeSlowingHit(damageSource, damage);
}

void NetworkedEntityZombie::OnDeath(const DamageEvent& damageSource) {
    // Loot is placed at GetPos(), so it is spawned before the base class handles the death.
    SpawnItems(damageSource);
    NetworkedEntityAIHumanoid::OnDeath(damageSource);
}

void NetworkedEntityZombie::SpawnItems(const DamageEvent& damageSource) {
    if (IsFromPlayer(damageSource)) SpawnDroppedItem(*WorldObj, GetPos(), LootTable::GetZombieLoot());
}

Ref<NetworkedEntityLiving> NetworkedEntityZombie::FindClosestEnemy() { return ClosestLiving(IsPrey); }

Ref<NetworkedEntityLiving> NetworkedEntityZombie::FindRandomEnemy() { return RandomParticipant(IsPrey); }

void NetworkedEntityZombie::CollectItem(NetworkedEntity& item) {
    if (!CanCollect(item)) return;
    // Replaces the held stack in place; PublishState then notices the difference and flags it.
    if (const ItemUniversalData stack = StackOf(item); !stack.IsNull()) HeldStack() = stack;
    NetworkedEntityAIHumanoid::CollectItem(item);
}

}  // namespace Torvane
