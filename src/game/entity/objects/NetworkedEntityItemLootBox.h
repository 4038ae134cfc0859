#pragma once

#include "game/entity/NetworkedEntityLiving.h"
#include "game/item/LootTable.h"

namespace Torvane {

/// A box that pays whoever breaks it and leaves one roll of loot.
class NetworkedEntityItemLootBox final : public NetworkedEntityLiving {
public:
    static void Describe(Engine::Fields<NetworkedEntityItemLootBox>& fields);

    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    void OnDeath(const DamageEvent& damageSource) override;

    void SetRespawnaTime(float seconds) { respawnTime = seconds; }
    void SetLootType(LootType type) { lootType = type; }

    float respawnTime = 0;  ///< Seconds until a new box stands in the place of a broken one; 0 for never.
    LootType lootType = LootType::CIVIL;
};

}  // namespace Torvane
