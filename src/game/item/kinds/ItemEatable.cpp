/*
 * Feeds the holder once a delay has run out. The attack input only queues a timed action, and
 * Consume applies the effects and takes the item when that action completes.
 */
#include "game/item/kinds/ItemEatable.h"

#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/entity/attributes/Needs.h"
#include "game/network/requests/InputFrameBase.h"

namespace Torvane {

void ItemEatable::Describe(Fields<ItemEatable>& fields) {
    fields.Inherit<Item>();
    fields("amountThirst", &ItemEatable::amountThirst);
    fields("amountFood", &ItemEatable::amountFood);
    fields("healAmount", &ItemEatable::healAmount);
    fields("delay", &ItemEatable::delay);
}

ItemUniversalData ItemEatable::OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                            const InputFrameBase& inputFrame) const {
    if (inputFrame.actionID == Constraints::ACTION_ATTACK)
        entity.AddAction({Constraints::ACTION_ATTACK, delay, [&entity] { Consume(entity); }});
    // The stack goes back unchanged because nothing is eaten yet.
    return stack;
}

// The held stack is looked up again since it may have changed during the delay; the amounts come
// from the food in hand now, and without food nothing happens.
void ItemEatable::Consume(NetworkedEntity& entity) {
    ItemUniversalData* stack = HeldStack(entity);
    const ItemEatable* food = stack ? stack->GetItemAs<ItemEatable>() : nullptr;
    if (!food) return;
    entity.RestoreAttribute<Thirst>(food->amountThirst);
    entity.RestoreAttribute<Hunger>(food->amountFood);
    ChangeHealth(entity, food->healAmount);
    --stack->stackSize;
}

}  // namespace Torvane
