#pragma once

#include "game/item/Item.h"

namespace Torvane {

/// Gives health back after a delay.
class ItemHeal final : public Item {
public:
    static void Describe(Engine::Fields<ItemHeal>& fields);

    ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                   const InputFrameBase& inputFrame) const override;

    std::uint8_t healAmount = 0;
    std::uint8_t healDelay = 0;  ///< Player ticks.

private:
    static void Heal(NetworkedEntity& entity);
};

}  // namespace Torvane
