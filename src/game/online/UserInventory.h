#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// One entry of an account's inventory: a skin, a case or another account item. The names are the JSON keys.
struct UserInventory {
    static void Describe(Fields<UserInventory>& fields);

    /// White for a rarity outside 1..6.
    static Color GetColorFromValue(int rarity);
    Color GetColorFromRatity() const { return GetColorFromValue(rarity); }

    int user_inventory_id = 0;
    int user_id = 0;
    int item_id = 0;  ///< A skin's id, or a case's.
    bool is_equipet = false;
    bool is_notified = false;  ///< The player has been shown it.
    std::string name;
    std::string description;
    std::string category;  ///< An item definition's category, or "character".
    int rarity = 0;
};

}  // namespace Torvane
