/*
 * Plays out the life of things placed in the world, such as dropped items, crates, containers,
 * buildings, charges and campfires, from spawning through use to removal or saving. Tests act
 * through a player who looks at a point and presses a button, or call the object directly, then
 * step time and read the result. Positions are offsets from the arena's origin. Server and client
 * worlds are separate, and the code works on whichever process was made current last, so tests
 * switch back to the server before they change anything there.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Constraints.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityAirDrop.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/entity/objects/NetworkedEntityC4Bomb.h"
#include "game/entity/objects/NetworkedEntityCampfire.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/item/ItemIds.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/stats/PlayerInfo.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

using namespace Constraints;
using namespace ItemIds;

constexpr std::uint8_t kBuildingEntity = 16;
constexpr std::uint8_t kChargeEntity = 18;
constexpr std::uint8_t kCampfireKit = 42;
constexpr std::uint8_t kContainerKit = 43;
constexpr std::uint8_t kShelterKit = 44;

class WorldObjects : public ArenaTest {
protected:
    void SetUp() override { StartArena(); }

    // Looking comes first, because the action goes to whatever the player is facing.
    void Use(NetworkedEntityPlayer& player, Vector3 point) {
        LookAt(player, point);
        Act(player, ACTION_INTERACT);
    }
    template <class Kind>
    Ref<Kind> Build(NetworkedEntityPlayer& player, std::uint8_t kit, Vector3 offset) {
        Hold(player, Stack(kit));
        LookAt(player, kArena + offset);
        Act(player, ACTION_ATTACK);
        Step();
        return All<Kind>().empty() ? nullptr : All<Kind>().back();
    }
    static Bytes Saved(ISaveable& object) {
        ByteWriter writer;
        object.Save(writer);
        return writer.Data();
    }
    static std::string LoadError(ISaveable& object, const Bytes& record) {
        ByteReader reader(record);
        return ErrorOf([&] { object.Load(reader); });
    }
};

TEST_F(WorldObjects, APickUpNeitherMakesNorLosesItems) {
    NetworkedEntityPlayer& player = Enter(1);
    NetworkedEntityPlayer& rival = Enter(2, {5, 0, 0});
    const Vector3 place = kArena + Vector3{0, 0, 0.8f};
    const auto item = SpawnDroppedItem(ServerWorld(), place, Stack(kStone, 40));
    player.Inventory().SetInventory(0, Stack(kStone, 45));
    // Of the 40 on the ground only 5 fit beside the 45 carried, which makes 50 and leaves 35 lying
    // there.
    Use(player, place);
    EXPECT_EQ(player.Inventory().GetTotalItemCount(kStone), 50);
    ASSERT_TRUE(item) << "the rest is too heavy";
    EXPECT_EQ(item->dataContainer.currentStack.stackSize, 35);

    player.Inventory().ClearInventory();
    // Both reach for the item before a step has removed it. The first call must empty it at once,
    // or the same 35 stones would be handed out twice.
    item->Interact(rival, {});
    item->Interact(player, {});
    EXPECT_EQ(rival.Inventory().GetTotalItemCount(kStone), 35);
    EXPECT_EQ(player.Inventory().GetTotalItemCount(kStone), 0);
    Step();
    EXPECT_FALSE(item);
}

TEST_F(WorldObjects, ADroppedItemExpires) {
    const auto item = SpawnDroppedItem(ServerWorld(), kArena, Stack(kWood));
    // Checked on both sides of the limit: at 1.9 seconds it is still there, at 2.1 it is gone.
    item->lifeTime = 2;
    StepSeconds(1.9);
    EXPECT_TRUE(item);
    StepSeconds(0.2);
    EXPECT_FALSE(item);
}

TEST_F(WorldObjects, ALootBoxPaysOnceDropsAndComesBack) {
    NetworkedEntityPlayer& player = Enter(1);
    const auto box = LootTable::SpawnLootBox(ServerWorld(), kArena + Vector3{0, 0, 1});
    box->SetRespawnaTime(3);
    LookAt(player, box->GetPos() + Vector3{0, 0.7f, -0.2f});
    // Read before the blow, since the box breaks and pays within that single action.
    const int money = player.GetPlayerInfo()->money;
    Act(player, ACTION_ATTACK);
    EXPECT_FALSE(box);
    EXPECT_EQ(player.GetPlayerInfo()->money, money + 50);
    const auto loot = All<NetworkedEntityItem>();
    ASSERT_FALSE(loot.empty());
    // A gun brings a second stack with it; other loot lies alone.
    EXPECT_EQ(loot.size(), loot[0]->dataContainer.currentStack.IsGun() ? 2u : 1u);
    // The old reference stays dead, because what comes back is a new object. It has to be looked
    // up by its type.
    EXPECT_TRUE(StepUntil([&] { return All<NetworkedEntityItemLootBox>().size() == 1; }, 3));
}

TEST_F(WorldObjects, ACrateHangsFallsLandsAndScattersItsKit) {
    Enter(1, {10, 0, 0});
    const auto crate = Spawn<NetworkedEntityAirDrop>(EntityID::kAirDrop, {0, 30, 0});
    // The crate hangs for the 2 seconds passed here, so after 1.9 its height must still be exactly
    // 30.
    crate->StartRoutine(crate->SetGrounded(0, 2));
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(crate->GetPos().y, kArena.y + 30);
    ASSERT_TRUE(StepUntil([&] { return crate->dataContainer.entityData.stateID == NetworkedEntityAirDrop::kLanded; }));
    StepSeconds(2);
    EXPECT_TRUE(Near(crate->dataContainer.entityData.pos, kArena, 0.3f));

    crate->AttackEntityFrom(DamageEvent::ApplyNullImpact(), 255);
    EXPECT_EQ(All<NetworkedEntityItem>().size(), 6u) << "five stacks, and more rounds beside the gun";
}

TEST_F(WorldObjects, AContainerIsOpenToWhoeverStandsAtItAndSpillsWhenBroken) {
    GameProcess& client = EnterWithClient(1);
    const auto chest = Spawn<NetworkedEntityContainer>(EntityID::kContainer, {0, 0, 1.4f});
    EXPECT_EQ(chest->AddStackToInventory(Stack(kWood, 45)), 0);
    // Of these 60, 5 fill slot 0 up from 45 to 50 and the other 55 go into slot 1 as one stack.
    // Taking 5 off below leaves 50 there.
    EXPECT_EQ(chest->AddStackToInventory(Stack(kWood, 60)), 0);
    // Changed through the reference, without a setter, and the client must still be shown the new
    // size.
    chest->GetInventoryAt(1).stackSize -= 5;
    StepSeconds(0.5);
    // Nobody pressed a button: standing 1.4 away is enough to open the chest, on the server and on
    // the client.
    EXPECT_EQ(BodyOf(1)->entityContainerInventory, chest);
    const auto shown = client.Player()->entityContainerInventory;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetInventoryAt(0), Stack(kWood, 50));
    EXPECT_EQ(shown->GetInventoryAt(1), Stack(kWood, 50));
    Server();
    chest->SetInventory(2, Stack(kStone, 3));
    // Waits until the inventory change is marked for sending and only then does damage, so that
    // health and contents change together and neither may push the other out.
    ASSERT_TRUE(StepUntil([&] { return chest->dataContainer.entityData.Has(UpdateType::INVENTORY); }));
    chest->AttackEntityFrom(DamageEvent::ApplyNullImpact(), 5);
    StepSeconds(0.5);
    EXPECT_EQ(shown->GetInventoryAt(2), Stack(kStone, 3)) << "contents that changed along with the health";

    BodyOf(1)->NextPosition(kArena + Vector3{0, 0, -5}, {});
    StepSeconds(0.5);
    EXPECT_FALSE(BodyOf(1)->entityContainerInventory);
    EXPECT_FALSE(client.Player()->entityContainerInventory);

    Server();
    chest->AttackEntityFrom(DamageEvent::ApplyNullImpact(), 255);
    // Three used slots make three items on the ground. The chest must be empty afterwards, or its
    // contents would exist twice.
    EXPECT_EQ(All<NetworkedEntityItem>().size(), 3u);
    EXPECT_EQ(chest->GetTotalItemCount(kWood), 0);
    EXPECT_FALSE(chest->CanSave());
}

TEST_F(WorldObjects, SaveRecordsHaveTheirLayoutAndDamagedOnesAreRefused) {
    Bytes chestRecord{0x00, 0x3c, 0x40, 0x5e, 0x00, 0xc0, 16, 41, 7, 0, 6, 1, 0, 30, 2, 0x34, 0x12, 12};
    // The added 14 bytes are zero, and the length matters: a record that is one byte short is
    // refused below.
    chestRecord.resize(chestRecord.size() + 14);
    const auto chest = Spawn<NetworkedEntityContainer>(EntityID::kContainer, {});
    EXPECT_EQ(LoadError(*chest, chestRecord), "");
    EXPECT_TRUE(Near(chest->GetPos(), {1, 400, -2}));
    EXPECT_EQ(chest->GetInventoryAt(1).skinID, 0x1234);

    // Changes one byte in a fresh copy, so the good record stays whole for the comparison at the
    // end.
    const auto with = [&](std::size_t index, std::uint8_t value) {
        Bytes record = chestRecord;
        record[index] = value;
        return record;
    };
    EXPECT_EQ(LoadError(*chest, with(6, 17)), "Invalid stack count: 17");
    EXPECT_NE(LoadError(*chest, with(7, 200)), "") << "an unknown item";
    EXPECT_NE(LoadError(*chest, with(1, 0x7c)), "") << "an infinite position";
    EXPECT_NE(LoadError(*chest, Bytes(chestRecord.begin(), chestRecord.end() - 1)), "");
    // Four refused loads lie between the good one and this save, so a refusal must leave the chest
    // as it was.
    EXPECT_EQ(Saved(*chest), chestRecord);

    const Bytes buildingRecord{0x40, 0x56, 0x00, 0x3c, 0x40, 0x5e, 0x00, 0xc0, 0xa0, 0x55, 7, 0, 0, 0};
    const auto building = Spawn<NetworkedEntityBuilding>(kBuildingEntity, {});
    EXPECT_EQ(LoadError(*building, buildingRecord), "");
    EXPECT_TRUE(Near(building->GetTransform().Forward(), kRight));
    EXPECT_TRUE(building->CanSave());
    // Saving what was just loaded must give back the same bytes, which ties reading and writing to
    // one layout.
    EXPECT_EQ(Saved(*building), buildingRecord);
}

TEST_F(WorldObjects, ADoorOpensToAnybodyAndOnlyClientsSeeItSplinter) {
    NetworkedEntityPlayer& builder = Enter(1);
    GameProcess& client = EnterWithClient(2, {60, 0, 0});
    const auto hut = Build<NetworkedEntityBuilding>(builder, kShelterKit, {0, 0, 3.6f});
    ASSERT_TRUE(hut);
    EXPECT_EQ(hut->userID, 1);
    EXPECT_EQ(builder.Inventory().GetInventoryAt(InputOf(builder).slotIndex).stackSize, 0);
    // Casts a ray from z = 1 to z = 3 at height 1, through the doorway. It leaves the asked
    // process current, so the caller has to return to the server before acting there.
    const auto doorwayIsFree = [&](GameProcess& side) {
        side.Use();
        return !Engine::Physics::Raycast(kArena + Vector3{0, 1, 1}, kForward, 2);
    };

    // The same distance and height as the later use, but 0.9 to the side, which hits the wall and
    // must leave the door shut.
    Use(builder, kArena + Vector3{0.9f, 1.5f, 1.6f});
    EXPECT_FALSE(hut->IsDoorOpen()) << "that was the wall";
    EXPECT_FALSE(doorwayIsFree(client));
    Server();
    Use(builder, kArena + Vector3{0, 1.5f, 1.6f});
    StepSeconds(1);
    EXPECT_TRUE(doorwayIsFree(client));
    // The server is asked last, which leaves it current for spawning the charge.
    EXPECT_TRUE(doorwayIsFree(Server()));

    Spawn<NetworkedEntityC4Bomb>(kChargeEntity, {0, 0, 15})->Explode();
    StepSeconds(0.4);
    EXPECT_FALSE(hut->CanSave());
    // The server's hut has no loose bodies at all, while the client's copy of the same object has
    // broken into four.
    EXPECT_FALSE(hut->GetComponentInChildren<Engine::Rigidbody>());
    EXPECT_EQ(client.GetWorld().GetNetworkedObject(hut->networkID)->GetComponentsInChildren<Engine::Rigidbody>().size(),
              4u);
}

TEST_F(WorldObjects, OnlyClientsShowAnExplosion) {
    GameProcess& client = EnterWithClient(1, {40, 0, 0});
    const auto explosionsIn = [](GameProcess& side) {
        side.Use();
        // Looks only at root objects of the process just made current and goes by the start of
        // their names.
        return std::ranges::count_if(Engine::Scenes::Current().Active().Roots(),
                                     [](const auto& root) { return root->Name().starts_with("Explosion"); });
    };
    Server();
    Spawn<NetworkedEntityC4Bomb>(kChargeEntity, {})->Explode();
    StepSeconds(0.4);
    EXPECT_EQ(explosionsIn(client), 1);
    EXPECT_EQ(explosionsIn(Server()), 0);
}

TEST_F(WorldObjects, AChargeHurtsByDistanceAndIsDefusedOnlyBeforeItGoesOff) {
    NetworkedEntityPlayer& player = Enter(1, {50, 0, 0});
    // Two crates measure the blast, one 6.5 away and one 14 away on the other side. The player at
    // 50 only serves to call Interact.
    const auto near = Spawn<NetworkedEntityAirDrop>(EntityID::kAirDrop, {6.5f, 0, 0});
    const auto far = Spawn<NetworkedEntityAirDrop>(EntityID::kAirDrop, {-14, 0, 0});
    const auto charge = Spawn<NetworkedEntityC4Bomb>(kChargeEntity, {});
    const auto defused = Spawn<NetworkedEntityC4Bomb>(kChargeEntity, {});
    // Defused before any time passes, so of the two charges in the same spot only the other may do
    // damage.
    defused->Interact(player, {});

    StepSeconds(19.5);
    EXPECT_FALSE(defused);
    ASSERT_TRUE(StepUntil([&] { return charge->HasExploded(); }, 1)) << "half the fuse in an open world";
    EXPECT_EQ(HealthOf(*near), 200);
    EXPECT_EQ(HealthOf(*far), 250);
    // Interacting would have removed the charge earlier, but after the blast it must do nothing.
    // The charge then goes by itself within 2 seconds.
    charge->Interact(player, {});
    Step();
    EXPECT_TRUE(charge) << "clients must get to see the explosion";
    EXPECT_TRUE(StepUntil([&] { return !charge; }, 2));
}

TEST_F(WorldObjects, ACampfireNeedsRoomAndCooksOnlyRawFood) {
    NetworkedEntityPlayer& cook = Enter(1);
    // This has to come first: with no campfire in the world yet, an empty result can only mean
    // that the spot was refused.
    EXPECT_FALSE(Build<NetworkedEntityCampfire>(cook, kCampfireKit, {0, 0, 0.6f})) << "at the cook's own feet";
    const auto fire = Build<NetworkedEntityCampfire>(cook, kCampfireKit, {0, 0, 1.4f});
    ASSERT_TRUE(fire);
    // A reference to the fire's own stack, so the later checks see its present contents without
    // fetching it again.
    const ItemUniversalData& food = fire->dataContainer.currentStack;
    const Vector3 grate = fire->GetPos() + Vector3{0, 0.5f, 0};

    Hold(cook, Stack(kCookedFish));
    // Cooked food is turned away and the fire stays empty.
    Use(cook, grate);
    EXPECT_TRUE(food.IsNull());

    const ItemUniversalData& held = Hold(cook, Stack(kRawMeat, 3));
    Use(cook, grate);
    // The whole stack of 3 moves from the hand to the fire in one use.
    EXPECT_TRUE(held.IsNull());
    StepSeconds(29);
    // Cooking takes about 30 seconds: the meat is still raw at 29 and comes out cooked after 30.5,
    // all three pieces together.
    EXPECT_EQ(food, Stack(kRawMeat, 3));
    StepSeconds(1.5);
    Use(cook, grate);
    EXPECT_TRUE(food.IsNull());
    EXPECT_EQ(cook.Inventory().GetTotalItemCount(kCookedMeat), 3);
}

// The parts around a player are kept between moves, so what comes, moves or closes nearby must still stop them,
// whether they were walking or standing when it came.
TEST_F(WorldObjects, WhatIsPlacedOrClosedInFrontOfAPlayerBarsTheWay) {
    // Ten ticks of walking, then 25 without input, so that the player has moved and come to rest
    // before something is placed.
    const auto walkAndStand = [&](NetworkedEntityPlayer& player) {
        InputOf(player).ver = 1;
        Play(player, 10);
        InputOf(player).ver = 0;
        Play(player, 25);
    };
    const auto ahead = [](NetworkedEntityPlayer& player, float distance) {
        // Subtracts the arena's origin because Build and Spawn add it again.
        return player.GetPos() - kArena + Vector3{0, 0, distance};
    };
    // How near to the object's middle a player's axis may come, a little short of the half depth of the chest, of the
    // crate and of the hut, each with the capsule's radius.
    const struct {
        std::string_view what;
        std::function<Ref<NetworkedObject>(NetworkedEntityPlayer&)> place;
        float nearest;
    } cases[] = {
        {"a chest",
         [&](NetworkedEntityPlayer& player) {
             return Build<NetworkedObject>(player, kContainerKit, ahead(player, 1.4f));
         },
         0.65f},
        {"a chest after a walk",
         [&](NetworkedEntityPlayer& player) {
             walkAndStand(player);
             return Build<NetworkedObject>(player, kContainerKit, ahead(player, 1.4f));
         },
         0.65f},
        {"a crate",
         [&](NetworkedEntityPlayer& player) {
             walkAndStand(player);
             return Spawn<NetworkedObject>(EntityID::kAirDrop, ahead(player, 1.5f));
         },
         0.95f},
        {"a door that closes",
         [&](NetworkedEntityPlayer& player) {
             auto hut = Build<NetworkedEntityBuilding>(player, kShelterKit, ahead(player, 3.0f));
             if (!hut) return hut;
             // Fetched anew for each use, because the door's bounds move when it swings and the
             // player has to aim at where it is now.
             const auto door = [&] { return hut->GetGameObject().FindDeep("Door")->GetComponent<Engine::Collider>(); };
             Use(player, door()->GetBounds().Center());
             StepSeconds(1);
             const bool opened = hut->IsDoorOpen();
             Use(player, door()->GetBounds().Center());
             StepSeconds(1);
             // Null unless the door both opened and closed again, so that the check below fails
             // instead of testing a door that never moved.
             return opened && !hut->IsDoorOpen() ? hut : nullptr;
         },
         2.35f},
    };
    int userID = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ++userID;
        // Players enter 12 apart, at x = 12, 24, 36 and 48, which keeps the objects of earlier
        // cases out of the way.
        NetworkedEntityPlayer& player = Enter(userID, {userID * 12.0f, 0, 0});
        const Ref<NetworkedObject> placed = each.place(player);
        ASSERT_TRUE(placed);
        LookAt(player, placed->GetPos());
        InputOf(player).ver = 1;
        float nearest = INFINITY;
        for (int tick = 0; tick < 60; ++tick) {
            Play(player, 1);
            // Keeps the smallest distance of all 60 ticks, since a player who slipped right
            // through would be far away again at the end. Height is left out.
            nearest = std::min(nearest, Distance(Flat(player.GetPos()), Flat(placed->GetPos())));
        }
        // Lets go of the key, or this player would walk on while the next cases run.
        InputOf(player).ver = 0;
        EXPECT_GT(nearest, each.nearest);
    }
}

}  // namespace
}  // namespace Torvane::Testing
