#pragma once

#include "game/item/ItemUniversalData.h"

#include <cstdint>
#include <span>

/// The stacking rules that every inventory applies to its run of general slots.
namespace Torvane::StackSlots {

/// The slot at `index`; throws `std::out_of_range` when there is none.
ItemUniversalData& At(std::span<ItemUniversalData> slots, int index);

/// The first empty slot, or null.
ItemUniversalData* FirstEmpty(std::span<ItemUniversalData> slots);
bool HasEmpty(std::span<const ItemUniversalData> slots);

/// How many of the item the slots hold, saturating at 255.
std::uint8_t Count(std::span<const ItemUniversalData> slots, std::uint8_t itemID);

/// Takes up to `count` of the item from the first slots that hold it and returns how many it took.
std::uint8_t Remove(std::span<ItemUniversalData> slots, std::uint8_t itemID, std::uint8_t count);

/// Tops up stacks of the same item from `stack`, lowering its count. Items that wear never merge.
void Merge(std::span<ItemUniversalData> slots, ItemUniversalData& stack);

}  // namespace Torvane::StackSlots
