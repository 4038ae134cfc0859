/*
 * Builds the in-match shop list and carries out a purchase. The price is checked and taken first;
 * then the runtime type of the item decides what goes into the inventory, a gun with ammunition or
 * a single piece of equipment.
 */
#include "game/modes/match/ItemMarketGame.h"

#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/match/Loadout.h"
#include "game/modes/stats/PlayerInfo.h"

namespace Torvane {
namespace {

constexpr int kSpareMagazines = 2;

}  // namespace

std::vector<ItemMarketGame> ItemMarketGame::ListOf(std::span<const std::uint8_t> itemIDs) {
    std::vector<ItemMarketGame> entries;
    std::uint8_t number = 0;
    for (const std::uint8_t itemID : itemIDs) {
        // Counted before the lookup, so an id without an item leaves a gap instead of shifting the
        // later numbers: if the second of three ids is unknown, the entries are numbered 1 and 3.
        ++number;
        if (const Item* sold = GameManager::GetInstance()->GetItemByID(itemID))
            entries.push_back(
                {.index = number, .displayName = sold->itemDisplayName, .price = sold->price, .item = sold});
    }
    return entries;
}

void ItemMarketGame::BuyItem(NetworkedEntityHumanoid& entityHumanoid, const ItemMarketGame& itemMarketGame) const {
    const auto& buyer = entityHumanoid.GetPlayerInfo();
    if (!buyer || buyer->money < itemMarketGame.price) return;
    buyer->money -= itemMarketGame.price;
    if (isPassive) return;

    const Item* sold = itemMarketGame.item;
    PlayerInventory& inventory = entityHumanoid.Inventory();
    if (const auto* gun = dynamic_cast<const ItemGun*>(sold)) {
        // A gun's slot follows from its isPrimary flag, whereas equipment below names its own
        // slot.
        const EquipmentSlot slot = gun->isPrimary ? EquipmentSlot::PrimaryWeapon : EquipmentSlot::SecondaryWeapon;
        inventory.SetInventory(SlotIndex(slot), NewLoadedGun(*gun, buyer->user.get()));
        AddAmmoStacks(entityHumanoid, *gun, kSpareMagazines);
    } else if (dynamic_cast<const ItemEquipment*>(sold)) {
        inventory.SetInventory(SlotIndex(sold->equipmentSlot), ItemUniversalData::Create(sold->itemID, 1, 0));
    }
}

void ItemMarketGame::AddAmmoStacks(NetworkedEntityHumanoid& entity, const ItemGun& gun, int count) {
    const ItemUniversalData magazine = NewMagazine(gun);
    // A gun without an ammunition item gives an empty stack, which must not reach the inventory.
    if (magazine.IsNull()) return;
    for (int i = 0; i < count; ++i) entity.Inventory().AddStackToInventory(magazine);
}

}  // namespace Torvane
