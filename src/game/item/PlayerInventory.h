#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/core/Prelude.h"
#include "game/entity/ISaveable.h"
#include "game/item/EquipmentSlot.h"
#include "game/item/IInventory.h"

namespace Torvane {

class Item;
class NetworkedEntityHumanoid;

/// A humanoid's slots: the general ones, limited by weight, then one for each `EquipmentSlot`, in one index space.
/// The server's copy is the true one; snapshots overwrite a client's by index.
class PlayerInventory final : public IInventory, public ISaveable {
public:
    static constexpr int GENERAL_INV_SIZE = SlotIndex(EquipmentSlot::None);

    /// The holder, if there is one, is told why an item was refused and has its worn items published.
    explicit PlayerInventory(Ref<NetworkedEntityHumanoid> holder = {}) : networkedEntity(std::move(holder)) {}

    /// An item that has an equipment slot of its own goes into no other; the rest go anywhere.
    static bool MayLieIn(const Item& item, int slotIndex);

    void SetInventory(int slotIndex, const ItemUniversalData& stack) override;
    void ClearInventory() override;
    ItemUniversalData& GetInventoryAt(int slotIndex) override;
    int GetInventoryLength() const override { return static_cast<int>(slots.size()); }
    /// Counting, removing and looking for room concern the general slots only.
    std::uint8_t GetTotalItemCount(std::uint8_t itemID) const override;
    std::uint8_t RemoveItems(std::uint8_t itemID, std::uint8_t count) override;
    bool HasFreeSlot() const override;
    /// Tries the item's own slot, then stacks of the same item, then the first empty general slot.
    std::uint8_t AddStackToInventory(ItemUniversalData stack) override;

    /// These count from the first equipment slot.
    ItemUniversalData& GetEquipmentAt(int index);
    void SetEquipmentSlot(int index, const ItemUniversalData& stack);
    /// Refuses to take off what the load cannot do without.
    bool RemoveEquipment(int index);
    void ClearEquipment();
    void ClearGenInv();
    /// Writes the visible worn items into the holder's match record. Needed after changing such a slot in place.
    void SyncEquipment() const;

    bool CanAddItem(const ItemUniversalData& stack) const;
    float GetAdditionalCapacityFromEquipment() const;
    /// Of the general slots; what is worn weighs nothing.
    float GetInvWeight() const;
    float Capacity() const { return _baseCapacity + GetAdditionalCapacityFromEquipment(); }
    float CurrentWeight() const { return GetInvWeight(); }

    /// The player's file holds the slots, so there is nothing left to store here.
    bool CanSave() const override { return true; }
    void Load(Engine::ByteReader&) override {}
    void Save(Engine::ByteWriter&) override {}

private:
    std::span<ItemUniversalData> General() { return std::span(slots).first(GENERAL_INV_SIZE); }
    std::span<const ItemUniversalData> General() const { return std::span(slots).first(GENERAL_INV_SIZE); }
    void TellHolder(std::string_view text) const;

    std::array<ItemUniversalData, GENERAL_INV_SIZE + kEquipmentSlotCount> slots{};
    Ref<NetworkedEntityHumanoid> networkedEntity;
    float _baseCapacity = 5000;
};

}  // namespace Torvane
