/*
 * Keeps a player's general slots and equipment in one array, with the equipment after the first
 * `GENERAL_INV_SIZE` entries. Counting, removal and weight look at the general part only, while
 * worn equipment can raise the capacity. The setters and `ClearEquipment` end in `SyncEquipment`,
 * which copies the worn ids to the player's `PlayerInfo`. A write through the reference from
 * `GetInventoryAt` does not, so the caller must allow for that.
 */
#include "game/item/PlayerInventory.h"

#include <algorithm>
#include <stdexcept>

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/StackSlots.h"
#include "game/item/kinds/ItemEquipment.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/stats/PlayerInfo.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

float WeightOf(const ItemUniversalData& stack) {
    const Item* item = stack.GetItem();
    return item ? item->weight * stack.stackSize : 0;
}

float ExtraCapacityOf(const ItemUniversalData& stack) {
    const auto* equipment = stack.GetItemAs<ItemEquipment>();
    return equipment ? equipment->extraCapacity : 0;
}

}  // namespace

bool PlayerInventory::MayLieIn(const Item& item, int slotIndex) {
    // Headgear, with slot 20, may lie at any index up to 16 or at 20, but not at 21. An item whose
    // slot is `None` is not restricted.
    return item.equipmentSlot == EquipmentSlot::None || slotIndex <= SlotIndex(EquipmentSlot::None) ||
           slotIndex == SlotIndex(item.equipmentSlot);
}

void PlayerInventory::SetInventory(int slotIndex, const ItemUniversalData& stack) {
    GetInventoryAt(slotIndex) = stack;
    SyncEquipment();
}

void PlayerInventory::ClearInventory() {
    ClearEquipment();
    ClearGenInv();
}

ItemUniversalData& PlayerInventory::GetInventoryAt(int slotIndex) { return StackSlots::At(slots, slotIndex); }

std::uint8_t PlayerInventory::GetTotalItemCount(std::uint8_t itemID) const {
    // Worn items are not counted, so crafting cannot use them up.
    return StackSlots::Count(General(), itemID);
}

std::uint8_t PlayerInventory::RemoveItems(std::uint8_t itemID, std::uint8_t count) {
    return StackSlots::Remove(General(), itemID, count);
}

bool PlayerInventory::HasFreeSlot() const { return StackSlots::HasEmpty(General()); }

std::uint8_t PlayerInventory::AddStackToInventory(ItemUniversalData stack) {
    const Item* item = stack.GetItem();
    // Without a definition nothing is stored and the full count goes back to the caller.
    if (!item || stack.stackSize == 0) return stack.stackSize;

    // The item's own slot comes first if it is empty, and takes the whole stack at once.
    if (const int own = SlotIndex(item->equipmentSlot); own < GetInventoryLength() && GetInventoryAt(own).IsNull()) {
        SetInventory(own, stack);
        return 0;
    }
    // Tops up stacks that are already there. `stack` keeps the remainder, and only that still
    // needs an empty slot.
    StackSlots::Merge(General(), stack);
    if (stack.stackSize == 0) return 0;

    ItemUniversalData* empty = StackSlots::FirstEmpty(General());
    if (!empty || !CanAddItem(stack)) {
        TellHolder(empty ? "it's too heavy" : "i have no more space");
        // What was merged above stays in the inventory; only the remainder is reported.
        return stack.stackSize;
    }
    *empty = stack;
    return 0;
}

ItemUniversalData& PlayerInventory::GetEquipmentAt(int index) {
    // Checked here because an index of -1 would otherwise land on the last general slot.
    if (index < 0 || index >= kEquipmentSlotCount)
        throw std::out_of_range(
            fmt::format("Equipment slot index {} out of range [0-{}]", index, kEquipmentSlotCount - 1));
    return GetInventoryAt(GENERAL_INV_SIZE + index);
}

void PlayerInventory::SetEquipmentSlot(int index, const ItemUniversalData& stack) {
    GetEquipmentAt(index) = stack;
    SyncEquipment();
}

bool PlayerInventory::RemoveEquipment(int index) {
    const ItemUniversalData& worn = GetEquipmentAt(index);
    // The load must still fit without this piece. If 20 of a capacity of 50 come from a backpack,
    // a load of 30 lets it go and 35 does not.
    if (worn.IsNull() || GetInvWeight() > Capacity() - ExtraCapacityOf(worn)) return false;
    // This discards the piece, and `worn` refers to the slot itself, so a caller that wants to
    // keep the stack must copy it beforehand.
    SetEquipmentSlot(index, {});
    return true;
}

void PlayerInventory::ClearEquipment() {
    std::ranges::fill(std::span(slots).subspan(GENERAL_INV_SIZE), ItemUniversalData{});
    SyncEquipment();
}

void PlayerInventory::ClearGenInv() { std::ranges::fill(General(), ItemUniversalData{}); }

void PlayerInventory::SyncEquipment() const {
    // A client's records come from the server; its mirror of the slots can be incomplete.
    if (!networkedEntity || networkedEntity->IsClient() || !networkedEntity->GetPlayerInfo()) return;
    for (const EquipmentSlot slot : PlayerInfo::SYNC_SLOTS) {
        const ItemUniversalData& worn = slots[static_cast<std::size_t>(slot)];
        // A worn-out stack keeps its id with a count of 0, so the count decides whether the slot
        // is shown as empty.
        networkedEntity->GetPlayerInfo()->SetEquipment(slot, worn.stackSize > 0 ? worn.itemID : 0);
    }
}

bool PlayerInventory::CanAddItem(const ItemUniversalData& stack) const {
    // A load that exactly reaches the capacity is still accepted.
    return GetInvWeight() + WeightOf(stack) <= Capacity();
}

float PlayerInventory::GetAdditionalCapacityFromEquipment() const {
    float extra = 0;
    for (const ItemUniversalData& worn : std::span(slots).subspan(GENERAL_INV_SIZE)) extra += ExtraCapacityOf(worn);
    return extra;
}

float PlayerInventory::GetInvWeight() const {
    float weight = 0;
    for (const ItemUniversalData& stack : General()) weight += WeightOf(stack);
    return weight;
}

void PlayerInventory::TellHolder(std::string_view text) const {
    // A holder without an account gets no message.
    if (const User* user = networkedEntity ? networkedEntity->GetUser() : nullptr)
        networkedEntity->GameMode->AddDirectMessage(user->playerID, text);
}

}  // namespace Torvane
