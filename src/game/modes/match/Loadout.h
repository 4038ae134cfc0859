#pragma once

#include "game/item/ItemUniversalData.h"

namespace Torvane {

class ItemGun;
class User;

/// A gun as the modes hand it out: loaded, chambered, with one of its scopes and in the skin that `owner` chose.
/// `owner` may be null.
ItemUniversalData NewLoadedGun(const ItemGun& gun, const User* owner);

/// One magazine's worth of the gun's ammunition; empty for a gun that takes none.
ItemUniversalData NewMagazine(const ItemGun& gun);

}  // namespace Torvane
