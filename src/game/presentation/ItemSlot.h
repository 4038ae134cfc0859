#pragma once

#include "game/core/Prelude.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane {

class ItemBehaviour;

/// What a humanoid visual holds: the item's view and the stack that it was made for.
struct ItemSlot {
    Ref<ItemBehaviour> Item;
    ItemUniversalData Stack;
};

}  // namespace Torvane
