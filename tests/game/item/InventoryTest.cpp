/*
 * Exercises a bare PlayerInventory, the crafting recipes, the loot tables and the item definitions
 * against the loaded content tables. The inventory cases lay out slots directly with SetInventory,
 * act through one call at a time, then compare counts and slots, because a refusal must leave the
 * rest as it was. Loot is checked statistically over many rolls, and the last case walks the item
 * table to see that prefabs and ammunition resolve. The fixture launches the game first, since
 * recipes and items are looked up through the GameManager.
 */
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/CraftingRecipe.h"
#include "game/item/ItemIds.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/view/ItemBehaviour.h"
#include "game/modes/stats/PlayerInfo.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

using namespace ItemIds;

constexpr std::uint8_t kBackpack = 29;
constexpr std::uint8_t kCampfireKit = 42;
constexpr std::uint8_t kCarbine = 6;

class Inventories : public ArenaTest {
protected:
    /// Only the content tables are needed.
    void SetUp() override {
        Launch();
        Step(2);
    }

    // Overwrites whatever the general slots held and leaves the equipment slots alone.
    void FillGeneralSlots(const ItemUniversalData& stack) {
        for (int slot = 0; slot < PlayerInventory::GENERAL_INV_SIZE; ++slot) inventory.SetInventory(slot, stack);
    }
    // Searches by what a recipe makes, not by the id it is filed under, and yields the first
    // match. A missing recipe throws, so the returned reference is never empty.
    static const CraftingRecipe& RecipeFor(std::uint8_t itemID) {
        for (const auto& [id, recipe] : GameManager::GetInstance()->GetCraftingRecipes())
            if (recipe->resultItem.item->itemID == itemID) return *recipe;
        throw std::logic_error("no such recipe");
    }

    PlayerInventory inventory;
};

TEST_F(Inventories, AStackGoesToItsOwnSlotThenOntoItsLikeThenToTheFirstGap) {
    const int limit = Stack(kBandage).GetMaxStackSize();
    const int own = SlotIndex(Stack(kBandage).GetItem()->equipmentSlot);
    // Slot 9 starts beyond the limit and slot 10 two short of it, so merging has one slot to pass
    // over and one with room for exactly 2.
    inventory.SetInventory(9, Stack(kBandage, limit + 5));
    inventory.SetInventory(10, Stack(kBandage, limit - 2));

    EXPECT_EQ(inventory.AddStackToInventory(Stack(kBandage, limit)), 0);
    EXPECT_EQ(inventory.GetInventoryAt(own), Stack(kBandage, limit));
    // The bandage's own slot is full by now: of these 30, slot 10 takes 2 and the other 28 go to
    // slot 0, the first empty one.
    EXPECT_EQ(inventory.AddStackToInventory(Stack(kBandage, 30)), 0);
    EXPECT_EQ(inventory.GetInventoryAt(9).stackSize, limit + 5) << "an overfull slot has no room";
    EXPECT_EQ(inventory.GetInventoryAt(10).stackSize, limit);
    EXPECT_EQ(inventory.GetInventoryAt(0), Stack(kBandage, 28));
}

TEST_F(Inventories, RefusesWhatLacksRoomOrIsTooHeavyButKeepsWhatMerged) {
    inventory.SetInventory(0, Stack(kStone, 45));
    // The pile of 45 takes 5. Empty slots remain for the other 35, but they weigh too much, so
    // they come back as the remainder while the 5 stay merged.
    EXPECT_EQ(inventory.AddStackToInventory(Stack(kStone, 40)), 35);
    EXPECT_EQ(inventory.GetTotalItemCount(kStone), 50);

    inventory.AddStackToInventory(Stack(kBackpack));
    EXPECT_EQ(inventory.AddStackToInventory(Stack(kStone, 35)), 0);
    // The 85 stones now carried need the backpack, so it cannot come off. RemoveEquipment counts
    // from the first equipment slot, hence the subtraction.
    EXPECT_FALSE(inventory.RemoveEquipment(SlotIndex(EquipmentSlot::Backpack) - PlayerInventory::GENERAL_INV_SIZE));

    FillGeneralSlots(Stack(kHelmet));
    EXPECT_EQ(inventory.AddStackToInventory(Stack(kHelmet)), 0) << "worn, whatever the load";
    EXPECT_EQ(inventory.AddStackToInventory(Stack(kHelmet)), 1);
}

TEST_F(Inventories, CountsWithoutWrappingAndRemovesFromTheFront) {
    FillGeneralSlots(Stack(kWood, 16));
    // 16 general slots of 16 hold 256, which would wrap to 0 in a byte; the count stops at 255
    // instead.
    EXPECT_EQ(inventory.GetTotalItemCount(kWood), 255);
    // Taking 20 empties slot 0 and leaves 16 - 4 = 12 in slot 1.
    EXPECT_EQ(inventory.RemoveItems(kWood, 20), 20);
    EXPECT_TRUE(inventory.GetInventoryAt(0).IsNull());
    EXPECT_EQ(inventory.GetInventoryAt(1).stackSize, 12);
    // The true amount shows here: 256 - 20 = 236 are left, and asking for more yields just those.
    EXPECT_EQ(inventory.RemoveItems(kWood, 255), 236);
    EXPECT_EQ(ErrorOf([&] { inventory.GetInventoryAt(28); }), "Inventory index 28 is out of range [0-27]");
}

TEST_F(Inventories, ArmourWearsOutPastItsLimit) {
    ItemUniversalData helmet = Stack(kHelmet);
    EXPECT_EQ(helmet.DamageStack(helmet.GetMaxDamage()).stackSize, 1);
    // Damage equal to the limit still leaves the piece whole, and more takes it away. With a limit
    // of 100, say, 100 + 250 would wrap to 94 in a byte and look like light wear.
    EXPECT_EQ(helmet.DamageStack(250), Stack(kHelmet, 0)) << "the sum does not wrap";
    EXPECT_EQ(Stack(kWood).DamageStack(9), Stack(kWood));
}

TEST_F(Inventories, CraftingChangesNothingUnlessAllIsThereAndTheResultFits) {
    const CraftingRecipe& recipe = RecipeFor(kCampfireKit);
    // Bandages block the other slots, so the result can only go where an ingredient runs out. The
    // kit takes 3 wood and 2 stone.
    FillGeneralSlots(Stack(kBandage));
    inventory.SetInventory(0, Stack(kWood, 7));
    inventory.SetInventory(1, Stack(kStone, 1));
    recipe.Craft(inventory);
    EXPECT_EQ(inventory.GetTotalItemCount(kWood), 7) << "a stone short";

    // 3 stones would leave 1 in slot 1, and 7 wood would leave 4 in slot 0. Neither slot opens up,
    // so no ingredient may be spent.
    inventory.SetInventory(1, Stack(kStone, 3));
    recipe.Craft(inventory);
    EXPECT_EQ(inventory.GetTotalItemCount(kWood), 7) << "no room";
    EXPECT_EQ(inventory.GetTotalItemCount(kStone), 3);

    inventory.SetInventory(1, Stack(kStone, 2));
    recipe.Craft(inventory);
    EXPECT_EQ(inventory.GetTotalItemCount(kWood), 4);
    EXPECT_EQ(inventory.GetInventoryAt(1), Stack(kCampfireKit)) << "in the slot that the stone left";
}

TEST_F(Inventories, LootFollowsItsTables) {
    const auto box = [](LootType type) { return [type] { return LootTable::GetForEntityLoot(nullptr, type); }; };
    const auto isWeapon = [](ItemUniversalData loot) { return loot.IsGun() || loot.itemID == kCharge; };
    const auto is = [](std::uint8_t id) { return [id](ItemUniversalData loot) { return loot.itemID == id; }; };
    // Pairs a roll with the outcome to count and the share it should reach; is(0) counts the rolls
    // that give nothing.
    const struct {
        std::function<ItemUniversalData()> roll;
        std::function<bool(ItemUniversalData)> counts;
        double share;
    } cases[] = {{box(LootType::CIVIL), isWeapon, 0.075},
                 {box(LootType::CIVIL), is(kBandage), 0.225 + 0.7 / 18},
                 {box(LootType::MILITARY), isWeapon, 0.48},
                 {box(LootType::BATTLE_ROYALE), isWeapon, 0.6},
                 {box(LootType::BATTLE_ROYALE), is(kHelmet), 0.04},
                 {LootTable::GetZombieLoot, is(0), 0.3},
                 {LootTable::GetZombieLoot, is(kBandage), 0.7 * 0.7 * 0.4}};
    // For a share of 0.48 the standard deviation over 20000 independent rolls is about 0.0035, so
    // the margin of 0.012 spans more than three of them. Fewer rolls would need a wider margin.
    constexpr int kRolls = 20000;
    for (const auto& [roll, counts, share] : cases) {
        int counted = 0;
        for (int each = 0; each < kRolls; ++each) {
            const ItemUniversalData loot = roll();
            ASSERT_TRUE(loot.IsNull() || (loot.GetItem() && loot.stackSize > 0)) << loot.ToString();
            counted += counts(loot);
        }
        EXPECT_NEAR(double(counted) / kRolls, share, 0.012);
    }
    const ItemUniversalData carbine = LootTable::CreateWeapon(kCarbine, nullptr);
    EXPECT_EQ(carbine.loadedBullets, carbine.GetItemAs<ItemGun>()->magSize);
    EXPECT_EQ(carbine.enumGunAnimType, 12);
}

TEST_F(Inventories, EveryItemsTemplatesLoadAndEveryGunIsComplete) {
    for (const auto& [id, item] : GameManager::GetInstance()->GetItems()) {
        SCOPED_TRACE(item->itemName);
        // The id is tested first, so the prefab of bare hands is not even looked at.
        EXPECT_TRUE(id == kBareHands || item->itemPrefab->Root().GetComponent<ItemBehaviour>());
        if (const auto* gun = dynamic_cast<const ItemGun*>(item)) {
            EXPECT_TRUE(Stack(id).IsGun());
            EXPECT_TRUE(gun->GetItemAmmo());
        } else if (const auto* worn = dynamic_cast<const ItemEquipment*>(item)) {
            EXPECT_TRUE(worn->itemRenderPrefab.Get());
        } else if (const auto* placeable = dynamic_cast<const ItemBuilding*>(item)) {
            EXPECT_TRUE(placeable->itemPlaceHolder.Get());
            EXPECT_TRUE(placeable->entityPrefab->entityPrefab.Get());
        }
    }
}

}  // namespace
}  // namespace Torvane::Testing
