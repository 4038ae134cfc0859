/*
 * Holds a fixed set of item slots on the server and mirrors them to clients. Methods that edit the
 * slots raise `isDirty`; the server's next `Update` turns that into the INVENTORY flag,
 * `GetDataHolder` adds the slots to the payload, and on a client `UpsertDataUniversal` copies them
 * in when it sees the flag. The trigger methods tie a player to the container it stands at. `Load`
 * and `Save` carry the position and slots through a record whose order both must share.
 */
#include "game/entity/objects/NetworkedEntityContainer.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/physics/Collider.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/StackSlots.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr float kSpillRadius = 0.5f;

constexpr UpdateType Without(UpdateType flags, UpdateType flag) {
    return static_cast<UpdateType>(static_cast<std::uint32_t>(flags) & ~static_cast<std::uint32_t>(flag));
}

/// The player behind a collider, if its standing at a container matters on the container's side.
Ref<NetworkedEntityPlayer> VisitorOf(const NetworkedEntityContainer& container, const Engine::Collider& collider) {
    const auto player = collider.Root().GetComponent<NetworkedEntityPlayer>();
    // The trigger's layer is common to both sides, so in single player it also meets the other side's players.
    if (!player || player->GetEffectiveSide() != container.GetEffectiveSide()) return {};
    // The server counts any player on its side, a client just the one it owns, so copies of other
    // players change nothing.
    return player->IsServer() || player->IsLocalOwner ? player : nullptr;
}

}  // namespace

void NetworkedEntityContainer::Update() {
    NetworkedEntityLiving::Update();
    if (IsServer()) PublishChanges();
}

void NetworkedEntityContainer::OnTriggerEnter(Engine::Collider& other) {
    const auto player = VisitorOf(*this, other);
    if (!player) return;
    player->entityContainerInventory = this;
    // The flag is set directly, not through `isDirty`, because the newcomer needs the contents
    // even if no slot has changed.
    if (IsServer()) dataContainer.entityData.updateType |= UpdateType::INVENTORY;
}

void NetworkedEntityContainer::OnTriggerExit(Engine::Collider& other) {
    const auto player = VisitorOf(*this, other);
    // With two triggers that overlap, a player may enter B before leaving A. The late exit from A
    // must not wipe the link to B.
    if (player && player->entityContainerInventory == this) player->entityContainerInventory = nullptr;
}

void NetworkedEntityContainer::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    // The derived turn comes before `ApplyPose`, so a rotation flagged in the payload wins over
    // it.
    if (WorldObject::Merge(*this, entityDataHolder)) WorldObject::TurnByPosition(*this);
    WorldObject::ApplyPose(*this, entityDataHolder);
    if (IsClient() && entityDataHolder.entityData.Has(UpdateType::INVENTORY))
        ReceiveSlots(entityDataHolder.inventoryItems);
}

EntityDataContainer& NetworkedEntityContainer::GetDataHolder() {
    EntityDataContainer& payload = NetworkedEntityLiving::GetDataHolder();
    // The players see the contents only in a snapshot in which nothing else about the container has changed. Contents
    // that changed along with its health, say, wait for the next one, or the players would keep the old ones.
    UpdateType& flags = payload.entityData.updateType;
    // The mark is lowered first and raised again below if other flags are still present. HEALTH
    // with INVENTORY goes out as HEALTH alone; if the next call finds no flag set, it sends
    // INVENTORY alone.
    if (std::exchange(isInventoryHeldBack, false)) flags |= UpdateType::INVENTORY;
    if (HasFlag(flags, UpdateType::INVENTORY) && flags != UpdateType::INVENTORY) {
        flags = Without(flags, UpdateType::INVENTORY);
        isInventoryHeldBack = true;
    }
    // Empty slots are passed on too: `ReceiveSlots` copies by position and refuses a list that is
    // not SIZE long.
    for (const ItemUniversalData& stack : inventory) payload.AddGeneralItem(stack);
    return payload;
}

void NetworkedEntityContainer::OnDeath(const DamageEvent& damageSource) {
    // The slots are emptied, or what spilled could be taken a second time from the wreck.
    for (const ItemUniversalData& stack : std::exchange(inventory, {}))
        if (!stack.IsNull()) SpawnDroppedItem(*WorldObj, GetPos() + Random::InsideUnitSphere() * kSpillRadius, stack);
    NetworkedEntityLiving::OnDeath(damageSource);
}

void NetworkedEntityContainer::SetInventory(int slotIndex, const ItemUniversalData& stack) {
    GetInventoryAt(slotIndex) = stack;
}

void NetworkedEntityContainer::ClearInventory() {
    inventory = {};
    isDirty = true;
}

// The mark covers edits made before the next `PublishChanges`. A caller that keeps the reference
// longer must ask for the slot again, or its later edits raise no mark.
ItemUniversalData& NetworkedEntityContainer::GetInventoryAt(int slotIndex) {
    isDirty = true;
    return StackSlots::At(inventory, slotIndex);
}

std::uint8_t NetworkedEntityContainer::GetTotalItemCount(std::uint8_t itemID) const {
    return StackSlots::Count(inventory, itemID);
}

std::uint8_t NetworkedEntityContainer::RemoveItems(std::uint8_t itemID, std::uint8_t count) {
    isDirty = true;
    return StackSlots::Remove(inventory, itemID, count);
}

// Returns how many did not fit. If 18 of 30 remain after merging into existing stacks, they go to
// the first empty slot and the result is 0; with no empty slot it is 18. The parameter is a copy,
// so the caller has to use the result. An unknown item comes back whole.
std::uint8_t NetworkedEntityContainer::AddStackToInventory(ItemUniversalData stack) {
    if (!stack.GetItem()) return stack.stackSize;
    isDirty = true;
    StackSlots::Merge(inventory, stack);
    ItemUniversalData* empty = StackSlots::FirstEmpty(inventory);
    if (stack.stackSize == 0 || !empty) return stack.stackSize;
    *empty = stack;
    return 0;
}

bool NetworkedEntityContainer::HasFreeSlot() const { return StackSlots::HasEmpty(inventory); }

void NetworkedEntityContainer::Load(ByteReader& reader) {
    const Vector3 position = WorldObject::ReadPosition(reader);
    const std::uint8_t count = reader.ReadU8();
    // Must precede `first(count)`, which is undefined beyond the span's length. A smaller count is
    // fine: 4 fills slots 0 to 3 and leaves the others empty.
    if (count > SIZE) Engine::Fail("Invalid stack count: {}", count);
    Slots loaded{};
    for (ItemUniversalData& stack : std::span(loaded).first(count)) {
        stack.Load(reader);
        if (!stack.IsNull() && !stack.GetItem()) Engine::Fail("a container holds the unknown item {}", stack.itemID);
    }
    // Also catches a coordinate that `ReadPosition` marked as overflowed. The slots are replaced
    // only after this check.
    if (reader.Failed()) Engine::Fail("a container's record is damaged");

    inventory = loaded;
    isDirty = true;
    // `TurnByPosition` reads the position from this record, not from the transform, so it has to
    // be stored first.
    dataContainer.entityData.SetPos(position);
    NextPosition(position, {});
    WorldObject::TurnByPosition(*this);
}

void NetworkedEntityContainer::Save(ByteWriter& writer) {
    WorldObject::WritePosition(writer, GetPos());
    writer.WriteU8(SIZE);
    for (const ItemUniversalData& stack : inventory) stack.Save(writer);
}

void NetworkedEntityContainer::PublishChanges() {
    if (!std::exchange(isDirty, false)) return;
    // A caller may have counted a slot down to 0 through its reference. Such a stack still names
    // an item, so it is replaced by a blank one before it is sent.
    std::ranges::replace_if(
        inventory, [](const ItemUniversalData& stack) { return stack.stackSize == 0; }, ItemUniversalData{});
    dataContainer.entityData.updateType |= UpdateType::INVENTORY;
}

void NetworkedEntityContainer::ReceiveSlots(const std::vector<ItemUniversalData>& stacks) {
    if (stacks.size() == inventory.size()) {
        std::ranges::copy(stacks, inventory.begin());
    } else {
        Log::Warning("[NetworkedEntityContainer] Inventory size mismatch: expected {}, got {}", SIZE, stacks.size());
    }
}

}  // namespace Torvane
