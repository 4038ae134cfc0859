/*
 * Keeps the server's registry of networked objects and sends their state to the clients at the
 * snapshot rate. InstantiateEntity enters an object in the id map, the lists and the streaming,
 * and DestroyNetworkObject takes it out of all of them, so a new index has to be added to both.
 * AssignUser maintains a further index from player ids to bodies. The same class keeps the weapon
 * claims and recent sounds for bots, and remembers which trees and rocks have been harvested.
 */
#include "game/network/world/WorldServer.h"

#include "engine/content/TerrainData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ServerProxy.h"
#include "game/network/streaming/ObjectManagerServer.h"
#include "game/online/User.h"

#include <ranges>

namespace Torvane {
namespace {

constexpr float kTrunkHeight = 1;  ///< Above a tree's base; a hit is measured against this point.
constexpr float kTreeReach = 1.5f;

// Walks backwards because players are appended as they are created. Empty references and bodies
// without a user are passed over.
template <class Matches>
Ref<NetworkedEntityPlayer> FindNewest(const std::vector<Ref<NetworkedEntityPlayer>>& players, Matches matches) {
    for (const auto& player : std::views::reverse(players))
        if (player && player->GetUserLocal() && matches(*player->GetUserLocal())) return player;
    return {};
}

// Adding and removing a streaming entity both go through here, so that they name the same
// transform as long as the object's simulation stays the same.
Transform& AnchorOf(NetworkedObject& object) {
    const MovementAbstract* simulation = object.GetSimulation();
    return simulation ? simulation->GetTransform() : object.GetTransform();
}

}  // namespace

SoundEvent::SoundEvent(std::string name, Vector3 position)
    : Name(std::move(name)), Position(position), Timestamp(Time::Now()) {}

Ref<WorldServer> WorldServer::GetInstance() { return Engine::Singleton<WorldServer>(); }

void WorldServer::Awake() {
    Engine::Singleton<WorldServer>() = *this;
    // Has to exist before the first InstantiateEntity, which registers objects with it.
    objectManager = GetGameObject().AddComponent<ObjectManagerServer>();
}

void WorldServer::Update() {
    // Runs first, so that a snapshot taken in this frame holds the results of the frame's player
    // ticks.
    World::Update();
    timerTickrateSnapshot.Advance(Time::Delta(), Settings::GetInstance().TickrateSnapshot,
                                  [this](float) { SnapshotTick(); });
}

void WorldServer::SnapshotTick() {
    if (!gameModeBase || networkedObjects.empty()) return;
    const bool hasAudience = GameManager::GetInstance()->GetUsersCount() > 0;
    snapshotDatas.clear();
    for (const auto& object : networkedObjects) {
        if (!object) continue;
        // An inactive object is left out of the snapshot just as a destroyed one would be.
        if (hasAudience && object->GetGameObject().IsActiveInHierarchy())
            snapshotDatas.push_back(&object->GetDataHolder());
        else
            object->dataContainer.actions.clear();  // Change flags can wait for a viewer; actions would pile up.
    }
    if (hasAudience) gameModeBase->VornNetworkManagerInstance->GetServerProxy()->SendSnapshots(snapshotDatas);
}

Ref<NetworkedObject> WorldServer::InstantiateEntity(EntityDataContainer entityDataHolder) {
    auto object = CreateObject(entityDataHolder);
    if (!object) {
        Log::Error("failed to find entity with entityID:{}", entityDataHolder.entityData.entityID);
        return {};
    }
    networkedObjects.push_back(object);
    // The id must be free, or the new object takes over the map entry while the older one stays in
    // the lists. NextID looks for free ids through this map.
    objectsByID[entityDataHolder.entityData.networkID] = object;
    if (const auto living = object.As<NetworkedEntityLiving>()) {
        livingEntities.push_back(living);
        livingIndex.Add(living);
    }
    if (const auto player = object.As<NetworkedEntityPlayer>()) players.push_back(player);
    StartStreaming(*object);
    return object;
}

void WorldServer::DestroyNetworkObject(std::uint16_t networkID) {
    // The extracted node keeps the reference alive for the comparisons below, although the map no
    // longer has it.
    const auto entry = objectsByID.extract(networkID);
    if (!entry) return;
    const Ref<NetworkedObject>& object = entry.mapped();
    const auto isIt = [&object](const auto& other) { return other == object; };
    std::erase_if(networkedObjects, isIt);
    std::erase_if(livingEntities, isIt);
    livingIndex.Remove(object);
    std::erase_if(players, isIt);
    if (const auto player = object.As<NetworkedEntityPlayer>()) Unindex(*player);
    // Ids are handed out again after the counter wraps, so a claim left behind could pass to an
    // unrelated weapon or bot.
    std::erase_if(weaponsTaken,
                  [=](const auto& claim) { return claim.first == networkID || claim.second == networkID; });
    // The object may be gone already; its entries are cleared all the same, and there is nothing
    // left to stop or destroy.
    if (!object) return;

    // Needs the object's transform or its ObjectInfo, so it comes before Destroy.
    StopStreaming(*object);
    object->OnRemoveFromWorld();
    Destroy(object->GetGameObject());
}

// Looks the player up again for each body, because DestroyNetworkObject changes the list that a
// loop would be walking. This removes a lingering corpse as well as the current body.
void WorldServer::DestroyPlayerObjects(const User& user) {
    while (const auto player = GetPlayerByID(user.user_id)) DestroyNetworkObject(player->networkID);
}

void WorldServer::StartStreaming(NetworkedObject& object) {
    if (object.IsChunckLoader()) {
        objectManager->AddEntity(AnchorOf(object));
    } else if (object.isStaticObject) {
        // StopStreaming later recognizes the object by this component, not by its static flag. An
        // object that is neither a chunk loader nor static is not registered at all.
        ObjectInfo& info = object.GetGameObject().AddComponent<ObjectInfo>();
        info.isDynamic = true;
        info.disableDistance = object.GetServerRenderDistance();
        objectManager->AddObject(info);
    }
}

void WorldServer::StopStreaming(NetworkedObject& object) {
    if (object.IsChunckLoader())
        objectManager->RemoveEntity(AnchorOf(object));
    else if (const auto info = object.GetComponent<ObjectInfo>())
        objectManager->RemoveObject(*info);
}

Ref<NetworkedObject> WorldServer::GetNetworkedObject(std::uint16_t networkID) const {
    const auto found = objectsByID.find(networkID);
    return found == objectsByID.end() ? nullptr : found->second;
}

void WorldServer::AssignUser(NetworkedEntityPlayer& player, std::shared_ptr<User> user) {
    // Must run while the body still has its old user, whose player id is the key to the list it
    // leaves. A null user then simply releases the body.
    Unindex(player);
    player.userLocal = std::move(user);
    if (!player.userLocal) return;
    // Gathered afresh from `players`, so that the list keeps their order whenever the bodies were handed out.
    const PlayerID& playerID = player.userLocal->playerID;
    auto& holders = playersByPlayerID[playerID];
    // If body A was created before body B but gets its user after B did, appending would put A
    // last and make it look the newest. Gathering from `players` gives A, B again.
    holders.clear();
    for (const auto& other : players)
        if (other && other->userLocal && other->userLocal->playerID == playerID) holders.push_back(other);
}

void WorldServer::Unindex(const NetworkedEntityPlayer& player) {
    if (!player.userLocal) return;
    const auto found = playersByPlayerID.find(player.userLocal->playerID);
    if (found == playersByPlayerID.end()) return;
    // Drops empty references along the way. The list itself goes once it is empty, so that the map
    // does not keep players who have no body.
    std::erase_if(found->second, [&player](const auto& other) { return !other || other == &player; });
    if (found->second.empty()) playersByPlayerID.erase(found);
}

Ref<NetworkedEntityPlayer> WorldServer::GetNetworkedEntityPlayer(const PlayerID& playerID) const {
    const auto found = playersByPlayerID.find(playerID);
    if (found == playersByPlayerID.end()) return {};
    for (const auto& player : std::views::reverse(found->second))
        if (player) return player;
    return {};
}

Ref<NetworkedEntityPlayer> WorldServer::GetPlayerByID(int userID) const {
    return FindNewest(players, [userID](const User& user) { return user.user_id == userID; });
}

bool WorldServer::IsWeaponTaken(const NetworkedEntity& item) const { return weaponsTaken.contains(item.networkID); }

void WorldServer::MarkWeaponAsTaken(const NetworkedEntity& item, const NetworkedEntityLiving& bot) {
    // An existing claim stays as it is: if bot 7 holds weapon 20, a call for bot 9 changes nothing
    // and reports nothing. Use IsWeaponTaken to find out beforehand.
    weaponsTaken.try_emplace(item.networkID, bot.networkID);
}

void WorldServer::UnmarkWeaponAsTaken(const NetworkedEntity& item) { weaponsTaken.erase(item.networkID); }

void WorldServer::UnmarkWeaponAsTaken(const NetworkedEntityLiving& bot) {
    // The map is keyed by weapon, so finding a bot's claims takes a full pass, which also catches
    // several claims by one bot.
    std::erase_if(weaponsTaken, [&bot](const auto& claim) { return claim.second == bot.networkID; });
}

void WorldServer::DropExpiredSounds() {
    // Stopping at the first recent sound is enough only while the queue is in order of time, so
    // events should be added in the order they were made.
    while (!soundEvents.empty() && Time::Now() - soundEvents.front().Timestamp > soundDecayTime)
        soundEvents.pop_front();
}

void WorldServer::AddSoundEvent(SoundEvent soundEvent) {
    // Clearing here as well keeps the queue short even when no bot ever asks for a sound.
    DropExpiredSounds();
    soundEvents.push_back(std::move(soundEvent));
}

SoundEvent WorldServer::GetClosestSound(Vector3 position, float range) {
    DropExpiredSounds();
    // Goes by age, not by distance: with a range of 10, a sound 9 away from 3 seconds ago wins
    // over one 2 away from a second ago.
    for (const SoundEvent& sound : soundEvents)
        if (Distance(sound.Position, position) <= range) return sound;
    return {};
}

void WorldServer::HarvestTree(const Engine::TerrainCollider& terrain, Vector3 hitPosition,
                              NetworkedEntityPlayer& player) {
    std::optional<Vector3> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Engine::TreeInstance& tree : terrain.Data().trees) {
        if (terrain.Data().treeKinds[tree.kind].trunkRadius <= 0) continue;  // Grass and bushes give no wood.
        const Vector3 base = terrain.GetTransform().Position() + tree.position;
        // Measuring from a point above the base favours hits on the trunk. A hit 2 above the base
        // and 0.3 to the side is about 1.04 from that point and counts; one 2.6 above is at least
        // 1.6 away and does not.
        const float distance = Distance(base + kUp * kTrunkHeight, hitPosition);
        if (distance >= nearestDistance) continue;
        nearest = base;
        nearestDistance = distance;
    }
    // Only the nearest tree is considered. If it has been used up, the player is told so, even
    // with another tree in reach.
    if (nearest && nearestDistance <= kTreeReach)
        Harvest({ItemIds::kWood, "gathered tree!", "no more trees"}, harvestedTrees, *nearest, player);
}

void WorldServer::HarvestRock(const Engine::RaycastHit& hit, NetworkedEntityPlayer& player) {
    // The rock's own position is the key, not the point that was hit, so hits on different sides
    // of it count as the same rock.
    Harvest({ItemIds::kStone, "gathered rock!", "This rock has already been collected."}, harvestedRock,
            hit.collider->GetTransform().Position(), player);
}

void WorldServer::Harvest(const Resource& resource, std::set<Place>& harvested, Vector3 position,
                          NetworkedEntityPlayer& player) {
    // Floats are compared exactly here, which works because a tree's or rock's position is worked
    // out the same way each time. The player must have a user, since the messages go to its player
    // id.
    const Place place{position.x, position.y, position.z};
    const PlayerID& playerID = player.GetUserLocal()->playerID;
    if (harvested.contains(place)) {
        gameModeBase->AddDirectMessage(playerID, resource.usedUp);
    } else if (player.Inventory().AddStackToInventory(ItemUniversalData::Create(resource.itemID, 1, 0)) == 0) {
        harvested.insert(place);
        gameModeBase->AddDirectMessage(playerID, resource.gathered);
    }
}

}  // namespace Torvane
