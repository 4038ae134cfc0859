/*
 * Carries out a melee attack as one registered bullet with a fixed spread, and keeps the held
 * stack that the shot reports.
 */
#include "game/item/view/ItemMeleeBehaviour.h"

#include "game/core/Utils.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/item/kinds/ItemMelee.h"

namespace Torvane {

void ItemMeleeBehaviour::UpdateStackData(const ItemUniversalData& stack) {
    itemStack = stack;
    // A stack without a skin leaves the last one set.
    if (stack.skinID != 0) skinID = stack.skinID;
}

void ItemMeleeBehaviour::PlayShootFX(NetworkedEntityLiving& attacker, Vector3 direction) {
    constexpr float kSpread = 1;
    if (attacker.IsClient()) PlaySwing();
    // `RegisterShot` supplies an argument, so the shot is on record before the bullet is spawned.
    FireBullet(attacker, Utils::RandomDirection(direction, kSpread), RegisterShot(attacker, 1));
    lastShootTime = Time::Now();
}

const ItemMelee* ItemMeleeBehaviour::GetItemMelee() const { return dynamic_cast<const ItemMelee*>(ThisItem); }

}  // namespace Torvane
