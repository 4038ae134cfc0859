#pragma once

#include "game/item/Item.h"

namespace Torvane {

/// A weapon that is swung. It only starts the action; the holder's renderer resolves the blow.
class ItemMelee final : public Item {
public:
    static void Describe(Engine::Fields<ItemMelee>& fields);

    ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                   const InputFrameBase& inputFrame) const override;

    std::uint8_t GetAttackDamage() const { return attackDamage; }

    std::uint8_t attackDelay = 50;  ///< Player ticks.
    std::uint8_t attackDamage = 49;
};

}  // namespace Torvane
