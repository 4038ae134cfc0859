/*
 * Runs an animal on top of the shared AI entity. The server tunes its path agent and gives it one
 * behaviour task, and each update passes the entity to its visual, if it has one. The current
 * state sets the agent's top speed just before the tasks run, and death drops loot before the base
 * class handles it.
 */
#include "game/ai/creature/NetworkedEntityCreature.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/BotMovement.h"
#include "game/ai/creature/EntityCreatureAIBase.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/network/world/World.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr float kStopShare = 0.9f;  ///< Of the attack range.
constexpr float kBrainInterval = 0.25f;

}  // namespace

Engine::EnumNames<CreatureBehaviourType> NamesOf(CreatureBehaviourType) {
    using enum CreatureBehaviourType;
    return {{"None", None}, {"Aggressive", Aggressive}, {"Neutal", Neutal}, {"Pacifist", Pacifist}};
}

void NetworkedEntityCreature::Describe(Engine::Fields<NetworkedEntityCreature>& fields) {
    fields.Inherit<NetworkedEntityAI>();
    fields("attackRange", &NetworkedEntityCreature::attackRange);
    fields("lootSpawnID", &NetworkedEntityCreature::lootSpawnID);
    fields("lootSpawnCount", &NetworkedEntityCreature::lootSpawnCount);
    fields("creatureBehaviourType", &NetworkedEntityCreature::creatureBehaviourType);
}

void NetworkedEntityCreature::Start() {
    NetworkedEntityAI::Start();
    if (IsClient()) return;
    // Stopping at 0.9 of the range leaves a margin: with the default 1.5 the agent halts at 1.35,
    // still close enough to bite.
    AgentOf(*this)->endReachedDistance = attackRange * kStopShare;
    AddAITask(std::make_unique<EntityCreatureAIBase>(kBrainInterval));
    InitTask();
}

void NetworkedEntityCreature::Update() {
    NetworkedEntityAI::Update();
    if (const auto renderer = GetRenderer()) renderer->Render(*this);
}

void NetworkedEntityCreature::RunTasks() {
    // Set before the base call, so the tasks start with the speed of the state as it stands;
    // without a state the former speed stays.
    if (const EntityState* state = GetCurrentState()) AgentOf(*this)->maxSpeed = state->GetSpeed();
    NetworkedEntityAI::RunTasks();
}

bool NetworkedEntityCreature::AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) {
    return TakeSlowingHit(damageSource, damage);
}

void NetworkedEntityCreature::OnDeath(const DamageEvent& damageSource) {
    SpawnItems(damageSource);
    NetworkedEntityAI::OnDeath(damageSource);
}

void NetworkedEntityCreature::SpawnItems(const DamageEvent& damageSource) {
    // A zero id or a zero count turns the loot off, and so does a death that no player caused.
    if (lootSpawnID == 0 || lootSpawnCount == 0 || !IsFromPlayer(damageSource)) return;
    SpawnDroppedItem(*WorldObj, GetPos(), ItemUniversalData::Create(lootSpawnID, lootSpawnCount, 0));
}

bool NetworkedEntityCreature::IsOtherKind(const NetworkedEntityLiving& other) const {
    // An entity shares its own id, so this test also keeps a creature from choosing itself.
    return other.dataContainer.entityData.entityID != dataContainer.entityData.entityID;
}

Ref<NetworkedEntityLiving> NetworkedEntityCreature::FindClosestEnemy() {
    return ClosestLiving([this](NetworkedEntityLiving& other) {
        // The target must also have a visual with a camera root; FindRandomEnemy asks only for
        // another kind.
        return IsOtherKind(other) && other.GetRenderer() && other.GetRenderer()->GetCameraRoot();
    });
}

Ref<NetworkedEntityLiving> NetworkedEntityCreature::FindRandomEnemy() {
    return RandomParticipant([this](NetworkedEntityLiving& other) { return IsOtherKind(other); });
}

void NetworkedEntityCreature::LookAtTarget(Vector3 targetPos) {
    // The turn comes first, because the yaw stored in the record is read back from the transform.
    Face(LookRotation(targetPos - GetPos()));
    dataContainer.entityData.SetRotVer(Yaw(MovementTransform().LocalRotation()));
}

}  // namespace Torvane
