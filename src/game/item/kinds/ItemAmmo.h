#pragma once

#include "game/item/Item.h"

namespace Torvane {

/// Rounds that a gun's reload uses up.
class ItemAmmo final : public Item {};

}  // namespace Torvane
