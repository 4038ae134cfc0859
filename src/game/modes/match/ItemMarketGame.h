#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Torvane {

class Item;
class ItemGun;
class NetworkedEntityHumanoid;

/// One entry of the in-match shop.
struct ItemMarketGame {
    /// The entries for these items at their own prices, numbered from 1.
    static std::vector<ItemMarketGame> ListOf(std::span<const std::uint8_t> itemIDs);

    /// Server: takes the price of `itemMarketGame` from the buyer's match money and hands over its item: a loaded gun
    /// with two spare magazines, or a piece of equipment. Too little money refuses the purchase silently. Callers pass
    /// the entry itself; the passive flag is this entry's.
    void BuyItem(NetworkedEntityHumanoid& entityHumanoid, const ItemMarketGame& itemMarketGame) const;
    static void AddAmmoStacks(NetworkedEntityHumanoid& entity, const ItemGun& gun, int count);

    std::uint8_t index = 0;  ///< What the buy command names.
    std::string displayName{};
    std::int32_t price = 0;
    bool isPassive = false;  ///< The purchase only pays; no item is given.
    const Item* item = nullptr;
};

}  // namespace Torvane
