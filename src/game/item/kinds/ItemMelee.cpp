/*
 * Turns an attack input into a timed action that lasts attackDelay.
 */
#include "game/item/kinds/ItemMelee.h"

#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntity.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

void ItemMelee::Describe(Fields<ItemMelee>& fields) {
    fields.Inherit<Item>();
    fields("attackDelay", &ItemMelee::attackDelay);
    fields("attackDamage", &ItemMelee::attackDamage);
}

ItemUniversalData ItemMelee::OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                          const InputFrameBase& inputFrame) const {
    // The action has no callback, unlike those of food and remedies, and the stack comes back
    // unchanged because a blow uses nothing up.
    if (inputFrame.actionID == Constraints::ACTION_ATTACK) entity.AddAction({Constraints::ACTION_ATTACK, attackDelay});
    return stack;
}

}  // namespace Torvane
