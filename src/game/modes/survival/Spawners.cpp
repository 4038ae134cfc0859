/*
 * Puts animals, cars, mobs, items and loot boxes into the server's world as players come near.
 * Start drops a spawner that loses its draw or does not serve the current mode; Arm waits for the
 * world, adds the trigger and then stays in Watch. OnTriggerEnter calls the derived class's Spawn
 * and raises `spawned`, which blocks further spawning until Watch finds the entity gone and the
 * delay has passed. A client's spawner removes itself before it has a trigger.
 */
#include "game/modes/survival/Spawners.h"

#include "engine/physics/SphereCollider.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/item/Item.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {
namespace {

/// The game mode and its world arrive within this many frames of the map.
constexpr int kFramesUntilWorld = 3;
constexpr float kBanditShare = 0.2f;

/// Animals come in two equally likely pairs of a common and a rare kind.
struct AnimalPair {
    std::uint8_t common;
    std::uint8_t rare;
};
constexpr AnimalPair kFirstPair{12, 11};
constexpr AnimalPair kSecondPair{13, 14};
constexpr float kRareAnimalShare = 0.3f;

// Compares ids, not assets. False for an unset asset and while no mode is current.
bool IsCurrentMode(const Asset<GameMode>& mode) {
    const GameMode* current = GameManager::GetInstance()->GetCurrentGameMode();
    return mode && current && mode->id == current->id;
}

// A vehicle counts only with somebody in the first seat, so an empty one that rolls in brings
// nothing.
bool BringsPlayer(GameObject& root) {
    if (root.GetComponent<NetworkedEntityPlayer>()) return true;
    const auto vehicle = root.GetComponent<NetworkedEntityVehicle>();
    return vehicle && vehicle->GetFirstSeatDriver();
}

}  // namespace

void LDBaseSpawner::Describe(Engine::Fields<LDBaseSpawner>& fields) {
    fields("disableChance", &LDBaseSpawner::disableChance);
    fields("executeEveryNSecond", &LDBaseSpawner::executeEveryNSecond);
    fields("respawnDelay", &LDBaseSpawner::respawnDelay);
    fields("spawnRadius", &LDBaseSpawner::spawnRadius);
    fields("spawnLayer", &LDBaseSpawner::spawnLayer);
    fields("despawnOnDestroy", &LDBaseSpawner::despawnOnDestroy);
    fields("allowedGameModes", &LDBaseSpawner::allowedGameModes);
}

void LDBaseSpawner::Start() {
    // At 0.25 a draw of 0.6 removes the spawner and one of 0.1 keeps it. At 0 no draw is made,
    // since nearly every value would exceed it.
    if ((disableChance != 0 && Random::Value() > disableChance) || !IsGameModeAllowed())
        Destroy(*this);
    else
        StartRoutine(Arm());
}

// An empty list allows no mode, so such a spawner removes itself in Start.
bool LDBaseSpawner::IsGameModeAllowed() const { return std::ranges::any_of(allowedGameModes, IsCurrentMode); }

Routine LDBaseSpawner::Arm() {
    for (int frame = 0; frame < kFramesUntilWorld; ++frame) co_await NextFrame();

    const auto world = Utils::FindFirstObjectByTypeInScene<World>(GetGameObject());
    if (!world) {
        Log::Error("WorldServer not found!");
    } else if (IsClient(world->GetEffectiveSide())) {
        Destroy(*this);
    } else {
        // Set before the trigger exists, because OnTriggerEnter ignores whoever enters while this
        // is empty.
        gameMode = world->GetGameMode();
        GetGameObject().SetLayer(spawnLayer);
        GetGameObject().AddComponent<Engine::SphereCollider>(spawnRadius).SetTrigger(true);
        co_await Watch();
    }
}

Routine LDBaseSpawner::Watch() {
    while (true) {
        co_await WaitForSeconds(executeEveryNSecond);
        // A raised flag with an empty reference means that the entity was here and is gone.
        if (!spawned || networkedObject) continue;
        co_await WaitForSeconds(respawnDelay);
        // Spawns nothing by itself: the next entry into the trigger does. With the defaults the
        // flag falls up to 5 + 300 seconds after the entity is gone.
        spawned = false;
    }
}

void LDBaseSpawner::OnTriggerEnter(Engine::Collider& other) {
    if (spawned || !gameMode || !BringsPlayer(other.Root())) return;
    networkedObject = Spawn(*gameMode);
    // A Spawn that gave nothing leaves the flag down, so the next entry tries again without the
    // respawn delay.
    spawned = static_cast<bool>(networkedObject);
}

void LDBaseSpawner::OnDisable() {
    if (!despawnOnDestroy || !networkedObject || !gameMode) return;
    // The exchange empties the reference before the world destroys the object, so the spawner no
    // longer points to it during that call.
    gameMode->ServerWorld().DestroyNetworkObject(std::exchange(networkedObject, {})->networkID);
    spawned = false;
}

Ref<NetworkedObject> LDAnimalSpawner::Spawn(GameModeBase& mode) {
    // Draws of 0.6 and then 0.2 give the first pair and its rare kind, entity 11. Over many spawns
    // each common kind comes at 0.5 * 0.7 = 35% and each rare one at 15%.
    const AnimalPair pair = Random::Value() > 0.5f ? kFirstPair : kSecondPair;
    return mode.SpawnEntity(Random::Value() > kRareAnimalShare ? pair.common : pair.rare, GetTransform().Position());
}

Ref<NetworkedObject> LDCarSpawner::Spawn(GameModeBase& mode) {
    // Keeps only the yaw, so a tilted spawner still gives a level car.
    const float yaw = EulerAngles(GetTransform().LocalRotation()).y;
    return mode.SpawnEntity(EntityID::kCar, GetTransform().Position(), {0, yaw, 0});
}

Ref<NetworkedObject> LDMobSpawner::Spawn(GameModeBase& mode) {
    // The bandit comes from GameModeLD's own SpawnBot, so under another mode class this gives
    // nothing, not even a zombie.
    auto* survival = dynamic_cast<GameModeLD*>(&mode);
    if (!survival) return {};
    const Vector3 position = GetTransform().Position();
    return Random::Value() > kBanditShare ? mode.SpawnEntity(EntityID::kZombie, position)
                                          : survival->SpawnBot(position);
}

void LDItemSpawner::Describe(Engine::Fields<LDItemSpawner>& fields) {
    fields.Inherit<LDBaseSpawner>();
    fields("item", &LDItemSpawner::item);
    fields("count", &LDItemSpawner::count);
}

Ref<NetworkedObject> LDItemSpawner::Spawn(GameModeBase& mode) {
    return SpawnDroppedItem(mode.ServerWorld(), GetTransform().Position(),
                            ItemUniversalData::Create(item->itemID, count, 0));
}

void LDSpawnerLoot::Describe(Engine::Fields<LDSpawnerLoot>& fields) {
    fields.Inherit<LDBaseSpawner>();
    fields("lootType", &LDSpawnerLoot::lootType);
    fields("gameModeBR", &LDSpawnerLoot::gameModeBR);
}

Ref<NetworkedObject> LDSpawnerLoot::Spawn(GameModeBase& mode) {
    const auto box = LootTable::SpawnLootBox(mode.ServerWorld(), GetTransform().Position());
    if (!box) return {};
    // With `gameModeBR` unset the comparison is false and the spawner's own loot type holds.
    box->SetLootType(IsCurrentMode(gameModeBR) ? LootType::BATTLE_ROYALE : lootType);
    // The spawner brings the next box itself. One that also came back on its own would leave two in the place, one
    // more after every break, and of the template's grade instead of the spawner's.
    box->SetRespawnaTime(0);
    return box;
}

}  // namespace Torvane
