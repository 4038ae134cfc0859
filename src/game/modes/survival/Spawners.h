#pragma once

#include "game/core/Prelude.h"
#include "game/item/LootTable.h"

#include <vector>

namespace Torvane {

class GameMode;
class GameModeBase;
class Item;
class NetworkedObject;

/// A place on a map that brings one entity into the server's world when a player comes near, and is ready for
/// another some time after that entity is gone. On a client, and in a mode that it does not serve, it removes itself.
class LDBaseSpawner : public Engine::Component {
public:
    static void Describe(Engine::Fields<LDBaseSpawner>& fields);

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDisable() override;

    bool IsGameModeAllowed() const;

private:
    /// May give nothing.
    virtual Ref<NetworkedObject> Spawn(GameModeBase& mode) = 0;
    Routine Arm();
    Routine Watch();

    /// Despite its name, the share of such spawners that stay in a match; 0 keeps all, as 1 does.
    float disableChance = 0.25f;
    float executeEveryNSecond = 5;  ///< How often to look whether the entity still exists.
    float respawnDelay = 300;       ///< Seconds.
    float spawnRadius = 100;
    std::int32_t spawnLayer = 30;
    bool despawnOnDestroy = false;  ///< The entity goes when the spawner is disabled.
    std::vector<Asset<GameMode>> allowedGameModes;

    bool spawned = false;
    Ref<NetworkedObject> networkedObject;
    Ref<GameModeBase> gameMode;  ///< Set once the spawner is armed.
};

class LDAnimalSpawner final : public LDBaseSpawner {
    Ref<NetworkedObject> Spawn(GameModeBase& mode) override;
};

class LDCarSpawner final : public LDBaseSpawner {
    Ref<NetworkedObject> Spawn(GameModeBase& mode) override;
};

/// Mostly a zombie, now and then a bandit; in the survival mode only.
class LDMobSpawner final : public LDBaseSpawner {
    Ref<NetworkedObject> Spawn(GameModeBase& mode) override;
};

/// Lays down a stack that no loot table holds, such as the catch beside a fish trap.
class LDItemSpawner final : public LDBaseSpawner {
public:
    static void Describe(Engine::Fields<LDItemSpawner>& fields);

private:
    Ref<NetworkedObject> Spawn(GameModeBase& mode) override;

    Asset<Item> item;
    std::uint8_t count = 1;
};

class LDSpawnerLoot final : public LDBaseSpawner {
public:
    static void Describe(Engine::Fields<LDSpawnerLoot>& fields);

private:
    Ref<NetworkedObject> Spawn(GameModeBase& mode) override;

    LootType lootType = LootType::CIVIL;
    Asset<GameMode> gameModeBR;  ///< In this mode the box holds battle-royale loot.
};

}  // namespace Torvane
