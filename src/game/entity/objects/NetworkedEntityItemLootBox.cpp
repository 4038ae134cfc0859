/*
 * Merges payloads into a breakable box and settles its death. `OnDeath` pays the breaker, rolls
 * the loot once, drops it together with rounds that suit it, and schedules a successor before the
 * base class handles the death.
 */
#include "game/entity/objects/NetworkedEntityItemLootBox.h"

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/stats/PlayerInfo.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr int kBreakerPay = 50;

}  // namespace

void NetworkedEntityItemLootBox::Describe(Fields<NetworkedEntityItemLootBox>& fields) {
    fields.Inherit<NetworkedEntityLiving>();
    fields("respawnTime", &NetworkedEntityItemLootBox::respawnTime);
    fields("lootType", &NetworkedEntityItemLootBox::lootType);
}

void NetworkedEntityItemLootBox::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    if (WorldObject::Merge(*this, entityDataHolder)) WorldObject::TurnByPosition(*this);
    WorldObject::ApplyPose(*this, entityDataHolder);
}

void NetworkedEntityItemLootBox::OnDeath(const DamageEvent& damageSource) {
    const Ref<NetworkedEntity> breaker = damageSource.GetImpactEntity();
    // The breaker need not be a humanoid, nor a humanoid have a player info. The loot falls in
    // either case, but nobody is paid.
    if (const auto humanoid = breaker.As<NetworkedEntityHumanoid>(); humanoid && humanoid->GetPlayerInfo())
        humanoid->GetPlayerInfo()->money += kBreakerPay;

    const ItemUniversalData loot = LootTable::GetForEntityLoot(breaker.Get(), lootType);
    SpawnDroppedItem(*WorldObj, GetPos(), loot);
    // Takes the same roll as the line above, so the rounds match the gun that was dropped.
    SpawnAmmoBeside(*WorldObj, GetPos(), loot);
    // The game mode runs the routine, since the wait has to outlast this box.
    if (respawnTime > 0) GameMode->StartRoutine(LootTable::SpawnLootBoxWithDelay(WorldObj, GetPos(), respawnTime));
    NetworkedEntityLiving::OnDeath(damageSource);
}

}  // namespace Torvane
