/*
 * Works on slots that the caller owns, passed as a span, so the same rules serve an array of
 * whatever length. Remove and Merge change the slots in place.
 */
#include "game/item/StackSlots.h"

#include <fmt/core.h>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Torvane {

// A negative index must be caught before the cast below, which would turn it into a huge one.
ItemUniversalData& StackSlots::At(std::span<ItemUniversalData> slots, int index) {
    if (index < 0 || index >= std::ssize(slots)) {
        throw std::out_of_range(fmt::format("Inventory index {} is out of range [0-{}]", index, std::ssize(slots) - 1));
    }
    return slots[static_cast<std::size_t>(index)];
}

ItemUniversalData* StackSlots::FirstEmpty(std::span<ItemUniversalData> slots) {
    const auto slot = std::ranges::find_if(slots, &ItemUniversalData::IsNull);
    return slot == slots.end() ? nullptr : &*slot;
}

bool StackSlots::HasEmpty(std::span<const ItemUniversalData> slots) {
    return std::ranges::any_of(slots, &ItemUniversalData::IsNull);
}

std::uint8_t StackSlots::Count(std::span<const ItemUniversalData> slots, std::uint8_t itemID) {
    // Summed as an int, because a byte would wrap: 200 and 100 give 300, reported as 255 and not
    // as 44.
    int total = 0;
    for (const ItemUniversalData& slot : slots) {
        if (!slot.IsNull() && slot.itemID == itemID) total += slot.stackSize;
    }
    return static_cast<std::uint8_t>(std::min<int>(total, std::numeric_limits<std::uint8_t>::max()));
}

std::uint8_t StackSlots::Remove(std::span<ItemUniversalData> slots, std::uint8_t itemID, std::uint8_t count) {
    std::uint8_t wanted = count;
    for (ItemUniversalData& slot : slots) {
        if (wanted == 0) break;
        if (slot.IsNull() || slot.itemID != itemID) continue;
        // To remove 5 from slots of 3 and 4, it takes 3, then 2, and returns 5.
        const std::uint8_t taken = std::min(wanted, slot.stackSize);
        wanted -= taken;
        slot.stackSize -= taken;
        // Resetting the whole slot leaves none of the item's other data behind.
        if (slot.stackSize == 0) slot = {};
    }
    return count - wanted;
}

void StackSlots::Merge(std::span<ItemUniversalData> slots, ItemUniversalData& stack) {
    if (stack.IsNull() || stack.IsStackDamageable()) return;
    const std::uint8_t limit = stack.GetMaxStackSize();
    for (ItemUniversalData& slot : slots) {
        // A slot can be over the limit, because a remainder is stored whole.
        if (slot.itemID != stack.itemID || slot.stackSize >= limit) continue;
        // With a limit of 30, a slot of 28 and a stack of 5, 2 move and 3 go on to the next slot.
        // A stack that is used up keeps its other data with a count of 0, which the caller has to
        // check.
        const std::uint8_t moved = std::min<std::uint8_t>(limit - slot.stackSize, stack.stackSize);
        slot.stackSize += moved;
        stack.stackSize -= moved;
    }
}

}  // namespace Torvane
