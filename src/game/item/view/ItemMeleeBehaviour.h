#pragma once

#include "game/item/view/ItemWeaponBehaviour.h"

namespace Torvane {

class ItemMelee;

/// The view of a melee weapon. Its blows are resolved by `MeleeStrike`.
class ItemMeleeBehaviour final : public ItemWeaponBehaviour {
public:
    void UpdateStackData(const ItemUniversalData& stack) override;
    void PlayShootFX(NetworkedEntityLiving& attacker, Vector3 direction) override;
    /// The sound of the blade through the air.
    void PlaySwing() const { PlayShootClip(); }

    const ItemMelee* GetItemMelee() const;
    Vector3 GetForce() const { return Origin().Forward(); }
};

}  // namespace Torvane
