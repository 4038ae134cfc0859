#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/core/Prelude.h"

namespace Torvane {

class IInventory;
class Item;

/// So many of one item.
struct CraftingItem {
    static void Describe(Engine::Fields<CraftingItem>& fields);

    const Item* GetItem() const;
    const std::string& GetName() const;
    std::uint8_t GetCount() const { return count; }
    /// Such as "3x Wood".
    std::string GetFormattedText() const;

    Asset<Item> item;
    std::uint8_t count = 0;
};

/// Turns items of an inventory into another item, at once.
class CraftingRecipe final : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CraftingRecipe>& fields);

    std::uint8_t GetID() const { return craftID; }
    bool CanCraft(const IInventory& inventory) const;
    /// Changes nothing unless the requirements are met and the whole result fits.
    void Craft(IInventory& inventory) const;

    std::uint8_t craftID = 0;
    CraftingItem resultItem;
    std::vector<CraftingItem> requirementItems;
};

}  // namespace Torvane
