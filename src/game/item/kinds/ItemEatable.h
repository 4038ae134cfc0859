#pragma once

#include "game/item/Item.h"

namespace Torvane {

/// Food or drink.
class ItemEatable final : public Item {
public:
    static void Describe(Engine::Fields<ItemEatable>& fields);

    ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                   const InputFrameBase& inputFrame) const override;

    float GetThirstAmountRestore() const { return amountThirst; }
    float GetHungerAmountRestore() const { return amountFood; }

    float amountThirst = 0;  ///< Points of a meter that holds 1000, like the next.
    float amountFood = 0;
    float healAmount = 0;    ///< Negative for food that does harm.
    std::uint8_t delay = 0;  ///< Player ticks.

private:
    static void Consume(NetworkedEntity& entity);
};

}  // namespace Torvane
