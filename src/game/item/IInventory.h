#pragma once

#include "game/item/ItemUniversalData.h"

#include <cstdint>

namespace Torvane {

/// Numbered slots of item stacks. Inventory requests, pick-ups and crafting work on any holder through this.
/// An index outside the slots throws `std::out_of_range`.
class IInventory {
public:
    virtual ~IInventory() = default;

    virtual void SetInventory(int slotIndex, const ItemUniversalData& stack) = 0;
    virtual void ClearInventory() = 0;
    /// The slot itself, which the caller may change in place.
    virtual ItemUniversalData& GetInventoryAt(int slotIndex) = 0;
    virtual int GetInventoryLength() const = 0;
    /// Saturates at 255.
    virtual std::uint8_t GetTotalItemCount(std::uint8_t itemID) const = 0;
    /// Returns how many were really removed.
    virtual std::uint8_t RemoveItems(std::uint8_t itemID, std::uint8_t count) = 0;
    /// Stores what fits and returns how many did not.
    virtual std::uint8_t AddStackToInventory(ItemUniversalData stack) = 0;
    virtual bool HasFreeSlot() const = 0;
};

}  // namespace Torvane
