/*
 * Builds the item stacks for a gun and for one magazine of its ammunition, both sized by the gun's
 * magSize.
 */
#include "game/modes/match/Loadout.h"

#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/online/User.h"

namespace Torvane {

ItemUniversalData NewLoadedGun(const ItemGun& gun, const User* owner) {
    auto stack = ItemUniversalData::Create(gun.itemID, gun.maxStackCount, 0);
    stack.SetBullets(gun.magSize).SetEnumType(EnumGunAnimType::RELOADED).SetEnumType(EnumGunAnimType::CHARGED);
    // Picking needs at least one scope to choose from, so a gun without any keeps the stack as
    // created.
    if (!gun.allowedScopes.empty()) stack.SetScope(Random::Pick(gun.allowedScopes));
    if (owner) stack.SetSkin(owner->GetSkinIDForCategory(gun.GetItemCategory()));
    return stack;
}

ItemUniversalData NewMagazine(const ItemGun& gun) {
    const ItemAmmo* ammo = gun.GetItemAmmo();
    return ammo ? ItemUniversalData::Create(ammo->itemID, gun.magSize, 0) : ItemUniversalData{};
}

}  // namespace Torvane
