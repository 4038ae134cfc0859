/*
 * Heals the holder after a delay. OnItemAction only queues the attack action, and its callback
 * Heal changes the health and uses up one item.
 */
#include "game/item/kinds/ItemHeal.h"

#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntity.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

void ItemHeal::Describe(Fields<ItemHeal>& fields) {
    fields.Inherit<Item>();
    fields("healAmount", &ItemHeal::healAmount);
    fields("healDelay", &ItemHeal::healDelay);
}

ItemUniversalData ItemHeal::OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                         const InputFrameBase& inputFrame) const {
    if (inputFrame.actionID == Constraints::ACTION_ATTACK)
        entity.AddAction({Constraints::ACTION_ATTACK, healDelay, [&entity] { Heal(entity); }});
    // Nothing is spent until the action completes.
    return stack;
}

void ItemHeal::Heal(NetworkedEntity& entity) {
    ItemUniversalData* stack = HeldStack(entity);
    // The item may have been swapped during the delay, so the remedy in hand now sets the amount;
    // anything else heals nothing.
    const ItemHeal* remedy = stack ? stack->GetItemAs<ItemHeal>() : nullptr;
    if (!remedy) return;
    ChangeHealth(entity, remedy->healAmount);
    --stack->stackSize;
}

}  // namespace Torvane
