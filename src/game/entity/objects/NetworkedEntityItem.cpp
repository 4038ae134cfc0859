/*
 * Runs a stack that lies in the world, from its spawning to its removal. `SpawnDroppedItem` builds
 * the entity record around a copy of the stack, `Interact` moves as much as fits into a player's
 * inventory, and the entity goes once nothing is left or the server's clock passes `destroyTime`.
 * `SpawnAmmoBeside` uses the same path for rounds.
 */
#include "game/entity/objects/NetworkedEntityItem.h"

#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/ItemIds.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/GameModeBombDefuse.h"
#include "game/network/world/World.h"

namespace Torvane {

void NetworkedEntityItem::Describe(Fields<NetworkedEntityItem>& fields) {
    fields.Inherit<NetworkedEntity>();
    fields("lifeTime", &NetworkedEntityItem::lifeTime);
}

void NetworkedEntityItem::Start() {
    NetworkedEntity::Start();
    destroyTime = Time::Now() + lifeTime;
    if (IsClient() && dataContainer.currentStack.itemID == ItemIds::kCharge && GameMode.As<GameModeBombDefuse>())
        StartRoutine(WorldObject::ShowBombMarker(this));
}

void NetworkedEntityItem::Update() {
    // Both sides work out a `destroyTime` in `Start`, but just the server acts on it.
    if (IsServer() && Time::Now() >= destroyTime) WorldObject::Remove(*this);
    WorldObject::Render(*this);
}

void NetworkedEntityItem::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    WorldObject::ApplyPose(*this, entityDataHolder);
}

EntityDataContainer& NetworkedEntityItem::GetDataHolder() {
    dataContainer.currentStack.networkID = networkID;
    return NetworkedEntity::GetDataHolder();
}

void NetworkedEntityItem::Interact(NetworkedEntity& user, const Engine::RaycastHit&) {
    auto* picker = dynamic_cast<NetworkedEntityPlayer*>(&user);
    // An item that was taken earlier in this frame still has its collider.
    if (!picker || IsDoomed()) return;
    ItemUniversalData offered = ItemUniversalData::Create(dataContainer.currentStack);
    // A defender who took the bomb would keep it from the attackers for the rest of the round.
    if (offered.itemID == ItemIds::kCharge && GameMode.As<GameModeBombDefuse>() &&
        !GameModeBombDefuse::MayCarryBomb(*picker))
        return;
    // The skin is set on the offered copy, so whatever stays on the ground keeps its own.
    if (const auto* gun = offered.GetItemAs<ItemGun>()) offered.skinID = LootTable::ChosenSkin(*gun, picker);

    // The result is what did not fit. With room for 20 of 30, the item stays with 10 and the flag
    // sends the new count; at 0 it is removed.
    dataContainer.currentStack.stackSize = picker->Inventory().AddStackToInventory(offered);
    dataContainer.entityData.updateType |= UpdateType::CURRENT_ITEM_STACK;
    if (dataContainer.currentStack.stackSize == 0) WorldObject::Remove(*this);
}

Ref<NetworkedEntityItem> SpawnDroppedItem(World& world, Vector3 position, const ItemUniversalData& stack) {
    // The result is then an empty reference, so a caller that uses it has to check.
    if (stack.IsNull() || stack.stackSize == 0) return {};
    EntityDataContainer record = world.GetGameMode()->NewEntityRecord(EntityID::kDroppedItem, position);
    record.currentStack = ItemUniversalData::Create(stack);
    return world.InstantiateEntity(std::move(record)).As<NetworkedEntityItem>();
}

void SpawnAmmoBeside(World& world, Vector3 position, const ItemUniversalData& weapon) {
    // Keeps the rounds from lying in the same spot as the weapon.
    constexpr Vector3 kBeside{0.15f, 0, 0.15f};
    SpawnDroppedItem(world, position + kBeside, LootTable::CreateAmmoFor(weapon));
}

}  // namespace Torvane
