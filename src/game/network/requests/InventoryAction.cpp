/*
 * Moves, merges, swaps or drops item stacks on the server at a client's request. Handle turns both
 * network ids into inventories the sender may use, wraps them with an index as slots, and checks
 * everything before it changes anything. A drop ends in a spawned item; a move ends in Move, which
 * relies on those checks and makes none of its own about ownership or equipment.
 */
#include "game/network/requests/InventoryAction.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/Item.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/WireFormat.h"
#include "game/network/requests/Sender.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {
namespace {

// Names a place in an inventory without holding its contents: Get reads the slot afresh, and a
// stack changed afterwards counts only once Set writes it back. Call Exists before the others, as
// they do not check the index.
struct Slot {
    IInventory& inventory;
    int index;

    bool Exists() const { return index < inventory.GetInventoryLength(); }
    ItemUniversalData Get() const { return ItemUniversalData::Create(inventory.GetInventoryAt(index)); }
    void Set(const ItemUniversalData& stack) const { inventory.SetInventory(index, stack); }

    // The count must not exceed the stack, because stackSize is an unsigned byte and would wrap.
    // Both callers cap it first. A slot that runs out gets a default record, so it reads as empty
    // and not as a stack of 0.
    void Take(std::uint8_t count) const {
        ItemUniversalData rest = Get();
        rest.stackSize -= count;
        Set(rest.stackSize > 0 ? rest : ItemUniversalData{});
    }
};

/// Null for an inventory that the sender has no business with.
IInventory* ResolveInventory(const WorldServer& world, NetworkedEntityPlayer& sender, std::uint16_t networkID) {
    const auto object = world.GetByNetworkID(networkID);
    // A container counts only while it is alive and is the very one the sender has open.
    if (const auto container = object.As<NetworkedEntityContainer>())
        return container == sender.GetEntityContainerInventory() && container->IsAlive() ? container.Get() : nullptr;
    // Another player's inventory is refused; any other id falls through to the sender's own.
    if (object.As<NetworkedEntityPlayer>() && object.Get() != &sender) return nullptr;
    return &sender.Inventory();
}

int FirstEmptySlot(IInventory& inventory) {
    for (int index = 0; index < inventory.GetInventoryLength(); ++index)
        if (inventory.GetInventoryAt(index).IsNull()) return index;
    // With no empty slot the result is 255, which lies past the end of an inventory of up to 255
    // slots, so Exists in Handle turns the move down.
    return InventoryAction::kFirstEmptySlot;
}

/// Items of the general slots name one of those, or none at all.
std::string NameOf(EquipmentSlot slot) {
    constexpr std::array<std::string_view, kEquipmentSlotCount> kNames{
        "None", "PrimaryWeapon", "SecondaryWeapon", "MeleeWeapon",    "HeadGear", "UpperBody",
        "Legs", "Footwear",      "ChestArmor",      "FaceProtection", "Backpack", "Hand"};
    // None maps to 0. A slot below it gives a negative difference, which becomes a huge index and
    // is printed as a number.
    const auto index = static_cast<std::size_t>(SlotIndex(slot) - SlotIndex(EquipmentSlot::None));
    return index < kNames.size() ? std::string(kNames[index]) : std::to_string(SlotIndex(slot));
}

// Needs a source that is not empty and two different slots.
void Move(Slot from, Slot to) {
    const ItemUniversalData source = from.Get();
    ItemUniversalData target = to.Get();
    if (target.IsNull()) {
        to.Set(source);
        from.Set({});
    } else if (target.itemID == source.itemID) {
        // With a maximum of 30, a target of 20 and a source of 15, the room is 10: the target ends
        // at 30 and 5 stay in the source.
        const int room = target.GetMaxStackSize() - target.stackSize;
        if (room <= 0) return;
        const auto count = static_cast<std::uint8_t>(std::min<int>(room, source.stackSize));
        from.Take(count);
        target.stackSize += count;
        to.Set(target);
    } else {
        from.Set(target);
        to.Set(source);
    }
}

}  // namespace

void InventoryAction::Serialize(Engine::ByteWriter& writer) const {
    writer.WriteBool(isDrop);
    writer.WriteU8(fromSlotIndex);
    // One byte serves both kinds of request, so isDrop has to come first on the wire for the
    // reader to know where the byte belongs.
    writer.WriteU8(isDrop ? count : toSlotIndex);
    writer.WriteU16(fromNetworkID);
    writer.WriteU16(toNetworkID);
}

void InventoryAction::Deserialize(Engine::ByteReader& reader) {
    isDrop = Wire::ReadFlag(reader);
    fromSlotIndex = reader.ReadU8();
    (isDrop ? count : toSlotIndex) = reader.ReadU8();
    fromNetworkID = reader.ReadU16();
    toNetworkID = reader.ReadU16();
}

void InventoryAction::Handle(GameManager&, GameModeBase& gameModeBase) const {
    const auto sender = Sender::Find(gameModeBase, playerID);
    if (!sender || !sender->IsAlive()) return;
    WorldServer& world = gameModeBase.ServerWorld();
    IInventory* source = ResolveInventory(world, *sender, fromNetworkID);
    IInventory* target = ResolveInventory(world, *sender, toNetworkID);
    if (!source || !target) return;
    const Slot from{*source, fromSlotIndex};
    if (!from.Exists() || from.Get().IsNull()) return;

    if (isDrop) {
        // Asking for more than there is drops the whole stack: a count of 200 on a stack of 12
        // drops 12. A count of 0 ends below.
        const ItemUniversalData dropped = from.Get().SetStackSize(std::min(count, from.Get().stackSize));
        if (dropped.stackSize == 0) return;
        from.Take(dropped.stackSize);
        SpawnDroppedItem(world, sender->GetPos(), dropped);
        return;
    }

    const Slot to{*target, toSlotIndex == kFirstEmptySlot ? FirstEmptySlot(*target) : toSlotIndex};
    const Item* item = from.Get().GetItem();
    // The inventories are compared after resolving, since different ids can lead to the same one.
    // Moving a stack of 5 onto itself would otherwise merge it with its own copy and leave 10.
    if (!to.Exists() || !item || (source == target && from.index == to.index)) return;
    // A swap puts the target's stack into the source slot, which must take it just as well.
    const ItemUniversalData displaced = to.Get();
    // Equal items merge and send nothing back, so only a different item has to suit the source
    // slot.
    const Item* swapped = displaced.itemID != from.Get().itemID ? displaced.GetItem() : nullptr;
    const auto refuse = [&](const Item& refused, int slotIndex) {
        if (Sender::MayLog(gameModeBase, playerID))
            Log::Info("different {} != {}", NameOf(refused.equipmentSlot), slotIndex);
    };
    if (!PlayerInventory::MayLieIn(*item, to.index)) return refuse(*item, to.index);
    if (swapped && !PlayerInventory::MayLieIn(*swapped, from.index)) return refuse(*swapped, from.index);
    Move(from, to);
}

}  // namespace Torvane
