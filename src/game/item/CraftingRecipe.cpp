/*
 * Crafts by trial: the ingredients leave the inventory first, then the result goes in, and a saved
 * copy of the slots restores everything if part of the result is left over. `CraftingItem` pairs
 * an item with a count and serves as both ingredient and result. `Craft` passes `CanCraft` before
 * it touches a slot.
 */
#include "game/item/CraftingRecipe.h"

#include <algorithm>

#include "game/item/IInventory.h"
#include "game/item/Item.h"

namespace Torvane {

void CraftingItem::Describe(Fields<CraftingItem>& fields) {
    fields("item", &CraftingItem::item);
    fields("count", &CraftingItem::count);
}

const Item* CraftingItem::GetItem() const { return item.Get(); }

const std::string& CraftingItem::GetName() const { return item->itemName; }

std::string CraftingItem::GetFormattedText() const { return fmt::format("{}x {}", count, GetName()); }

void CraftingRecipe::Describe(Fields<CraftingRecipe>& fields) {
    fields("craftID", &CraftingRecipe::craftID);
    fields("resultItem", &CraftingRecipe::resultItem);
    fields("requirementItems", &CraftingRecipe::requirementItems);
}

bool CraftingRecipe::CanCraft(const IInventory& inventory) const {
    // `all_of` is true for an empty list, so a recipe without requirements passes.
    return std::ranges::all_of(requirementItems, [&inventory](const CraftingItem& needed) {
        return inventory.GetTotalItemCount(needed.item->itemID) >= needed.count;
    });
}

void CraftingRecipe::Craft(IInventory& inventory) const {
    if (!CanCraft(inventory)) return;
    // Whether the result fits depends on the room and the weight that the ingredients free, so try it and undo.
    std::vector<ItemUniversalData> before;
    before.reserve(inventory.GetInventoryLength());
    for (int index = 0; index < inventory.GetInventoryLength(); ++index)
        before.push_back(inventory.GetInventoryAt(index));

    for (const CraftingItem& needed : requirementItems) inventory.RemoveItems(needed.item->itemID, needed.count);
    // A nonzero return means that some of the result found no place. Part of it may already be
    // stored, so every slot is put back below.
    if (inventory.AddStackToInventory(ItemUniversalData::Create(resultItem.item->itemID, resultItem.count, 0)) == 0)
        return;

    for (int index = 0; const ItemUniversalData& stack : before) inventory.SetInventory(index++, stack);
}

}  // namespace Torvane
