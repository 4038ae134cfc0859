/*
 * Sends inventory requests from raw clients to a running server and checks what becomes of them:
 * moves, merges, swaps and drops, in the player's own slots and in a container. Start empties the
 * inventory of player 7; a test then fills slots directly on the server, calls Ask and looks at
 * the slots again. A refusal is recognised by slots that have not changed, so they must hold
 * something beforehand.
 */
#include <gmock/gmock.h>

#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

constexpr std::uint8_t kRifle = 50;

ItemUniversalData Stack(std::uint8_t itemID, std::uint8_t count = 1) {
    return ItemUniversalData::Create(itemID, count, 0);
}
ItemUniversalData Wood(std::uint8_t count) { return Stack(ItemIds::kWood, count); }

class InventoryRequestTest : public MatchTest {
protected:
    // The mode matters: bomb_defuse lets items be dropped and tdm does not. The inventory is
    // cleared after the player has entered the match, so that nothing handed out on the way is
    // left in the slots.
    void Start(const std::string& mode) {
        StartServer({.mode = mode, .peaceful = true});
        client = &JoinRaw(7);
        StepUntilPlaying();
        StepSeconds(1);
        Own().ClearInventory();
    }

    PlayerInventory& Own() { return BodyOf(7)->Inventory(); }

    void Ask(const InventoryAction& action) {
        client->SendInputs({}, {}, {action});
        Step(2);
    }

    std::vector<ItemUniversalData> DroppedStacks() {
        std::vector<ItemUniversalData> stacks;
        for (const auto& object : ServerWorld().GetAllNetworkedObjects())
            if (object->dataContainer.entityData.entityID == EntityID::kDroppedItem)
                stacks.push_back(object->dataContainer.currentStack);
        return stacks;
    }

    RawClient* client = nullptr;
};

TEST_F(InventoryRequestTest, MovesMergesAndSwaps) {
    Start("bomb_defuse");
    // The limit is asked of the item, and the row "merge to the limit" works with it: 30 onto full
    // - 10 finds room for 10, so 20 stay behind.
    const std::uint8_t full = Wood(1).GetMaxStackSize();
    const ItemUniversalData none, rifle = Stack(kRifle), helmet = Stack(ItemIds::kHelmet);
    // fromSlot stands last so that rows starting from slot 0 can leave it out. The rifle belongs
    // in slot 17: a row that would put wood or a helmet there, or the rifle in 18, expects both
    // slots unchanged.
    const struct {
        const char* name = "";
        std::uint8_t toSlot = 0;
        ItemUniversalData source, target, sourceAfter, targetAfter;
        std::uint8_t fromSlot = 0;
    } cases[] = {
        {"into an empty slot", 1, Wood(3), none, none, Wood(3)},
        {"merge", 1, Wood(3), Wood(4), none, Wood(7)},
        {"merge to the limit", 1, Wood(30), Wood(full - 10), Wood(20), Wood(full)},
        {"into a full stack", 1, Wood(3), Wood(full), Wood(3), Wood(full)},
        {"swap", 1, Wood(3), rifle, rifle, Wood(3)},
        {"onto itself", 0, Wood(3), Wood(3), Wood(3), Wood(3)},
        {"a gun out of its slot, swapped with a gun", 1, rifle, Stack(kRifle + 1), Stack(kRifle + 1), rifle, 17},
        {"a gun out of its slot, swapped with a helmet", 1, rifle, helmet, rifle, helmet, 17},
        {"a gun to its own slot", 17, rifle, none, none, rifle},
        {"wood to the gun's slot", 17, Wood(3), none, Wood(3), none},
        {"a swap that would put wood in the gun's slot", 1, rifle, Wood(3), rifle, Wood(3), 17},
        {"a gun to another's slot", 18, rifle, none, rifle, none},
    };
    for (const auto& test : cases) {
        Own().ClearInventory();
        // In the row "onto itself" both calls write slot 0 and the second one wins, so source and
        // target are the same stack.
        Own().SetInventory(test.fromSlot, test.source);
        Own().SetInventory(test.toSlot, test.target);
        Ask({.fromSlotIndex = test.fromSlot, .toSlotIndex = test.toSlot});
        EXPECT_EQ(Own().GetInventoryAt(test.fromSlot), test.sourceAfter) << test.name;
        EXPECT_EQ(Own().GetInventoryAt(test.toSlot), test.targetAfter) << test.name;
    }

    // The last row left the rifle in slot 0. The two requests that name slot 200 must not lose it;
    // the third then moves it to the first empty slot, which is 1, as 0 is still taken by the
    // rifle itself.
    Ask({.fromSlotIndex = 200, .toSlotIndex = 1});
    Ask({.fromSlotIndex = 0, .toSlotIndex = 200});
    Ask({.fromSlotIndex = 0, .toSlotIndex = InventoryAction::kFirstEmptySlot});
    EXPECT_EQ(Own().GetInventoryAt(1), rifle);
}

TEST_F(InventoryRequestTest, DropsNoMoreThanThereIs) {
    Start("bomb_defuse");
    Own().SetInventory(0, Wood(5));
    // Of 5 pieces, a count of 0 drops none, 2 drops two, 200 is cut to the 3 that are left, and
    // the last request finds the slot empty.
    for (const std::uint8_t count : {0, 2, 200, 1}) Ask({.isDrop = true, .count = count});
    EXPECT_THAT(DroppedStacks(), testing::ElementsAre(Wood(2), Wood(3)));
    EXPECT_TRUE(Own().GetInventoryAt(0).IsNull());
}

TEST_F(InventoryRequestTest, AModeWithoutDroppingIgnoresThem) {
    Start("tdm");
    Own().SetInventory(0, Wood(5));
    Ask({.isDrop = true, .count = 5});
    EXPECT_EQ(Own().GetInventoryAt(0), Wood(5));
}

TEST_F(InventoryRequestTest, OnlyALivingSenderReachesOnlyTheContainerItStandsAt) {
    Start("bomb_defuse");
    const auto place = [this](Vector3 offset) {
        const auto chest =
            ServerMode().SpawnEntity(EntityID::kContainer, BodyOf(7)->GetPos() + offset).As<NetworkedEntityContainer>();
        chest->SetInventory(3, Wood(9));
        client->SendInputs({{.slotIndex = 17}, {.slotIndex = 17}});
        Step(6);
        return chest;
    };
    const auto far = place({0, 20, 0});
    const auto near = place({0, 0, 1});
    Ask({.fromNetworkID = far->networkID, .fromSlotIndex = 3, .toSlotIndex = 3});
    EXPECT_EQ(far->GetInventoryAt(3), Wood(9));
    Ask({.fromNetworkID = near->networkID, .fromSlotIndex = 3, .toSlotIndex = 3});
    EXPECT_EQ(Own().GetInventoryAt(3), Wood(9));

    const std::uint16_t victim = BodyOf(7)->networkID;
    // This mode allows drops, so the refusals here and below come from who is asking and not from
    // the mode.
    JoinRaw(8).SendInputs({}, {}, {{.isDrop = true, .fromNetworkID = victim, .fromSlotIndex = 3, .count = 9}});
    Step(2);
    EXPECT_EQ(Own().GetInventoryAt(3), Wood(9)) << "another player's";

    // The move above emptied this slot; without new contents a refusal could not be told from a
    // drop of nothing.
    near->SetInventory(3, Wood(4));
    client->Say("/kill");
    Step(2);
    Ask({.isDrop = true, .fromNetworkID = near->networkID, .fromSlotIndex = 3, .count = 4});
    EXPECT_EQ(near->GetInventoryAt(3), Wood(4)) << "a corpse's";
}

}  // namespace
}  // namespace Torvane::Testing
