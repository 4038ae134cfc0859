/*
 * Puts participants and other entities into the world and finds their bodies again. A delayed
 * participant spawn ends in the same checks as an instant one; SpawnBody then fills a data record,
 * has the world instantiate it and ties the result to the PlayerInfo. That tie has two halves, the
 * network id kept in the PlayerInfo and the PlayerInfo held by the body, and FindBody accepts a
 * body only when both agree.
 */
#include "game/ai/NetworkedEntityBot.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kSpawnHealth = 100;

}  // namespace

// Bot ids count downwards and the name shows the negated id: when the counter stands at -3, the
// bot gets the id -3 and the name Bot3, and the next one gets -4.
std::shared_ptr<User> GameModeBase::GetNextBot() {
    auto bot = std::make_shared<User>();
    bot->isBot = true;
    bot->user_id = _nextBotID--;
    bot->name = fmt::format("Bot{}", -bot->user_id);
    return bot;
}

// The lambda shares ownership of the record, so the record outlives the wait even if its team
// drops it. Whether the spawn still makes sense is decided only when the timer fires.
void GameModeBase::SpawnParticipant(std::shared_ptr<PlayerInfo> info, float waitTime) {
    After(waitTime, [this, record = std::move(info)] { SpawnParticipantInstantly(record); });
}

Ref<NetworkedEntityPlayer> GameModeBase::SpawnPlayerInstantly(const std::shared_ptr<PlayerInfo>& info) {
    return SpawnParticipantInstantly(info).As<NetworkedEntityPlayer>();
}

Ref<NetworkedEntityBot> GameModeBase::SpawnBotInstantly(const std::shared_ptr<PlayerInfo>& info) {
    return SpawnParticipantInstantly(info).As<NetworkedEntityBot>();
}

// Returns an empty reference when the spawn is refused or fails. A dead body does not block a new
// one.
Ref<NetworkedEntityHumanoid> GameModeBase::SpawnParticipantInstantly(const std::shared_ptr<PlayerInfo>& info) {
    // During a delay the user may have left, or left and come back to a new body or a new record.
    if (matchStats.GetPlayerInfoByUserID(info->user->user_id) != info) return {};
    if (const auto body = FindBody(*info); body && body->IsAlive()) return {};
    return SpawnBody(info, info->GetNextSpawnPoint(), info->GetTeamInfo()->GetTeamID());
}

Ref<NetworkedEntityHumanoid> GameModeBase::SpawnBody(const std::shared_ptr<PlayerInfo>& info, Vector3 position,
                                                     std::uint8_t teamID) {
    User& user = *info->user;
    EntityDataContainer payload =
        NewEntityRecord(user.isBot ? EntityID::kBot : EntityID::kPlayer, position, kSpawnRotation);
    payload.entityData.health = kSpawnHealth;
    payload.entityData.teamID = teamID;
    payload.entityData.skinID = user.GetSkinIDForCategory("character");
    payload.entityData.playerID = user.playerID;

    auto body = _world->InstantiateEntity(std::move(payload)).As<NetworkedEntityHumanoid>();
    // On failure the PlayerInfo keeps its old network id and equipment.
    if (!body) return {};
    body->SetPlayerInfo(info);
    info->networkID = body->networkID;
    // The record still shows what the last body wore.
    info->equipment = {};
    if (const auto player = body.As<NetworkedEntityPlayer>()) {
        ServerWorld().AssignUser(*player, info->user);
        user.entitySpectateTarget = player;
    }
    MarkStatsDirty();
    return body;
}

// Hands a returning user the body it left instead of spawning another. False means that there was
// no living player body and that nothing was changed.
bool GameModeBase::ReturnToBody(const PlayerInfo& info) {
    const auto player = FindBody(info).As<NetworkedEntityPlayer>();
    if (!player || !player->IsAlive()) return false;

    ServerWorld().AssignUser(*player, info.user);
    info.user->entitySpectateTarget = player;
    player->dataContainer.entityData.playerID = info.user->playerID;
    info.user->SetNeedFullUpdate(true);
    player->ResetReplication();
    return true;
}

void GameModeBase::DestroyBodies(const PlayerInfo& info) {
    // Humanoids returns a list of its own, so destroying entities here cannot upset the iteration.
    // Comparing by address catches each listed body of this participant, not just the one its
    // network id names.
    for (const auto& humanoid : Humanoids())
        if (humanoid->GetPlayerInfo().get() == &info) ServerWorld().DestroyNetworkObject(humanoid->networkID);
}

// Each call draws a new network id from the world. An entity id without a known kind gets the mask
// NONE.
EntityDataContainer GameModeBase::NewEntityRecord(std::uint8_t entityID, Vector3 position, Vector3 rotation) {
    const Entity* kind = GameManager::GetInstance()->GetEntityByID(entityID);
    const UpdateType mask = kind ? kind->GetNetworkUpdateTypeMask() : UpdateType::NONE;
    return {.entityData = {.networkID = _world->NextID(),
                           .entityID = entityID,
                           .pos = position,
                           .rot = rotation,
                           .updateType = mask,
                           .networkUpdateMask = mask}};
}

Ref<NetworkedObject> GameModeBase::SpawnEntity(std::uint8_t entityID, Vector3 position, Vector3 rotation,
                                               std::uint8_t health) {
    EntityDataContainer payload = NewEntityRecord(entityID, position, rotation);
    payload.entityData.health = health;
    return _world->InstantiateEntity(std::move(payload));
}

void GameModeBase::SpawnEntity(EntityDataContainer record, float waitTime) {
    After(waitTime, [this, payload = std::move(record)] { _world->InstantiateEntity(payload); });
}

Ref<NetworkedEntityHumanoid> GameModeBase::FindBody(const PlayerInfo& info) const {
    // Network ids come round again, so the id alone could name somebody else.
    const auto body = _world->GetNetworkedObject(info.networkID).As<NetworkedEntityHumanoid>();
    return body && body->GetPlayerInfo().get() == &info ? body : nullptr;
}

std::vector<Ref<NetworkedEntityHumanoid>> GameModeBase::Humanoids() const {
    std::vector<Ref<NetworkedEntityHumanoid>> humanoids;
    for (const auto& entity : ServerWorld().GetLivingEntities())
        if (auto humanoid = entity.As<NetworkedEntityHumanoid>()) humanoids.push_back(std::move(humanoid));
    return humanoids;
}

Ref<NetworkedEntityLiving> GameModeBase::FindClosestEntityToSpectate(Vector3 position) const {
    auto candidates = Humanoids();
    std::erase_if(candidates, [](const auto& humanoid) { return !humanoid->IsAlive(); });
    if (candidates.empty()) return {};
    // Squared distances order the same way as real ones: 3 and 4 units away compare as 9 and 16.
    // std::ranges::min needs a non-empty range, hence the check before it.
    return std::ranges::min(candidates, {},
                            [&](const auto& humanoid) { return SqrLength(humanoid->GetPos() - position); });
}

}  // namespace Torvane
