/*
 * Plays item actions frame by frame in a running arena: firing, reloading, eating, healing, bullet
 * flight and worn equipment. HoldGun puts a gun in a player's hand and its ammunition in general
 * slot 0; Play and Act then feed action inputs, and the cases read the results through references
 * to the live stacks. One case runs a real client over a delayed network and compares its
 * predicted shots with those the server played, matched by input frame number and not by time.
 */
#include <set>

#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/attributes/Needs.h"
#include "game/item/ItemIds.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/item/ballistics/BulletHandler.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/modes/stats/PlayerInfo.h"
#include "game/presentation/Renderer.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

using namespace Constraints;
using enum EnumGunAnimType;

constexpr std::uint8_t kCarbine = 6;
constexpr std::uint8_t kMarksman = 8;
constexpr std::uint8_t kShotgun = 11;

class ItemUse : public ArenaTest {
protected:
    // Returns the held stack itself, not a copy, so that a case sees rounds change as actions run
    // and can alter the gun in the middle of one. Spare ammunition overwrites general slot 0,
    // which is where Spare looks for it.
    ItemUniversalData& HoldGun(NetworkedEntityPlayer& player, std::uint8_t id, std::uint8_t loaded,
                               std::uint8_t spare) {
        const ItemUniversalData gun = LootTable::CreateWeapon(id, nullptr).SetBullets(loaded);
        player.Inventory().SetInventory(0, LootTable::CreateAmmoFor(gun).SetStackSize(spare));
        return Hold(player, gun);
    }
    static int Spare(NetworkedEntityPlayer& player) { return player.Inventory().GetInventoryAt(0).stackSize; }
};

TEST_F(ItemUse, EveryGunFiresAtItsRateAndTheServerRecordsEachPellet) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    for (const auto& [id, item] : Server().Game().GetItems()) {
        const auto* gun = dynamic_cast<const ItemGun*>(item);
        if (!gun) continue;
        SCOPED_TRACE(gun->itemName);
        const ItemUniversalData& held = HoldGun(player, id, 3, 0);
        // The first input played below gets this number, and the first shot falls in that frame,
        // so its pellets can be looked up afterwards.
        const std::uint32_t firstFrame = ConnectionOf(player).lastFrameNumber + 1;
        // Frames from one shot to the next. With a period of 6, shots fall on frames 1, 7 and 13:
        // 12 frames spend two rounds and the 13th spends the last.
        const int period = gun->shootDelay + gun->rechargeDelay + 1;
        Play(player, 2 * period, ACTION_ATTACK);
        EXPECT_EQ(held.loadedBullets, 1);
        Play(player, 1, ACTION_ATTACK);
        EXPECT_EQ(held.loadedBullets, 0);
        // With no rounds left and no spare ones, holding the trigger must neither start a reload
        // nor take away the charge.
        Play(player, 2 * period, ACTION_ATTACK);
        EXPECT_FALSE(held.GetEnumType(RELOADED));
        EXPECT_TRUE(gun->IsCharged(held));

        // No waiting time is given, so just the records of that exact frame match. Each claim uses
        // one up, which ends the loop once the pellets of the first shot are counted.
        int pellets = 0;
        while (player.DamageHandler().Get({.frameNumber = firstFrame, .itemID = id}, 0)) ++pellets;
        EXPECT_EQ(pellets, gun->pelletCount);
    }
}

TEST_F(ItemUse, AReloadMovesRoundsFromThePocketsIntoTheGun) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    // The magazines hold 30 and 6. A carbine with 25 loaded takes 5 of 40 and leaves 35; with 5
    // loaded and 12 spare it gets them all and ends at 17.
    const struct {
        std::uint8_t gun, loaded, spare;
        int loadedAfter, spareAfter;
    } cases[] = {{kCarbine, 5, 12, 17, 0}, {kCarbine, 25, 40, 30, 35}, {kCarbine, 30, 9, 30, 9},
                 {kCarbine, 5, 0, 5, 0},   {kShotgun, 2, 10, 6, 6},    {kShotgun, 0, 3, 3, 0}};
    for (const auto& each : cases) {
        const ItemUniversalData& gun = HoldGun(player, each.gun, each.loaded, each.spare);
        Act(player, ACTION_RELOAD);
        EXPECT_EQ(gun.loadedBullets, each.loadedAfter);
        EXPECT_EQ(Spare(player), each.spareAfter);
    }
}

TEST_F(ItemUse, UnlimitedAmmunitionFillsTheMagazineForFree) {
    StartArena("tdm");
    NetworkedEntityPlayer& player = Enter(1);
    // With fewer spare rounds than the magazine holds, a reload that drew on them could not reach
    // 30.
    const ItemUniversalData& gun = HoldGun(player, kCarbine, 0, 3);
    Act(player, ACTION_RELOAD);
    EXPECT_EQ(gun.loadedBullets, 30);
    EXPECT_EQ(Spare(player), 3);
}

TEST_F(ItemUse, AnInterruptedReloadLoadsNothingAndAnEmptyChamberIsChargedFirst) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    ItemUniversalData& gun = HoldGun(player, kMarksman, 2, 50);
    Play(player, 5, ACTION_RELOAD);
    // Assigning through the reference swaps the gun in its slot while the reload is running. Its
    // end then finds more rounds than the magazine holds and must not take the difference away.
    gun = LootTable::CreateWeapon(kMarksman, nullptr).SetBullets(30);
    Act(player, 0);
    EXPECT_EQ(gun.loadedBullets, 30) << "the gun was swapped for one that is overfull";

    // Rounds are loaded but the chamber is empty. The checks at the end still find 2 loaded and 50
    // spare, so neither the attack nor the first reload may fire or load: the gun is just charged.
    gun.SetBullets(2).UnsetEnumType(CHARGED);
    Act(player, ACTION_ATTACK);
    Act(player, ACTION_RELOAD);
    EXPECT_TRUE(gun.GetEnumType(CHARGED));

    Play(player, 5, ACTION_RELOAD);
    // Selecting another slot breaks off the reload. The 200 frames after it give a reload that
    // wrongly ran on time to finish, and gun still refers to the slot that was left.
    ++InputOf(player).slotIndex;
    Play(player, 200);
    EXPECT_EQ(gun.loadedBullets, 2);
    EXPECT_EQ(Spare(player), 50);
}

TEST_F(ItemUse, ALaggingClientFiresInTheSameFramesAsTheServer) {
    StartArena("tdm");
    network.conditions.delay = 0.1;
    GameProcess& client = EnterWithClient(1);
    // While an attack runs, the frame number rises by one as the cooldown falls by one, so their
    // sum stays the same and the set keeps one entry for a shot. A shot seen in frame 100 with 8
    // to go and in frame 101 with 7 to go gives 108 both times.
    const auto noteShot = [](NetworkedEntityPlayer& player, std::set<std::uint32_t>& frames) {
        const ActionBase* action = player.GetCurrentAction();
        if (action && action->GetActionID() == ACTION_ATTACK)
            frames.insert(player.Replication().GetInputFrame().frameNumber + action->GetCoolDown());
    };
    for (const std::uint8_t id : {kCarbine, kMarksman, kShotgun}) {
        BodyOf(1)->Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon),
                                            LootTable::CreateWeapon(id, nullptr).SetBullets(3));
        // Gives the new gun time to reach the client before its trigger is pulled.
        StepSeconds(1);
        // With the trigger held, the gun runs dry, reloads by itself and fires on.
        std::set<std::uint32_t> predicted, played;
        // The trigger is let go after 600 frames; the other 300 let the server play the delayed
        // inputs, so that both sets are complete when compared.
        for (int frame = 0; frame < 900; ++frame) {
            client.Input().SetButton("Fire1", frame < 600);
            Step();
            noteShot(*client.Player(), predicted);
            noteShot(*BodyOf(1), played);
        }
        // The gun started with 3 rounds, so more than 3 shots prove that a reload lay in between.
        EXPECT_GT(played.size(), 3u);
        EXPECT_EQ(predicted, played) << "gun " << int{id};
    }
}

TEST_F(ItemUse, FoodAndMedicineTakeEffectWhenTheirActionEnds) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    EntityUniversalData& state = player.dataContainer.entityData;
    state.SetHealth(70);
    const ItemUniversalData& held = Hold(player, Stack(ItemIds::kBandage, 3));
    // After 20 frames the bandage is still being applied, so nothing has healed yet. The idle Act
    // that follows lets the action run out.
    Play(player, 20, ACTION_ATTACK);
    EXPECT_EQ(state.health, 70);
    Act(player, 0);
    EXPECT_EQ(state.health, 90);
    Act(player, ACTION_ATTACK);
    // A bandage heals 20, and 90 + 20 stops at 100. Two of the three are used up.
    EXPECT_EQ(state.health, 100);
    EXPECT_EQ(held.stackSize, 1);

    state.SetHealth(3);
    player.GetAttribute2<Hunger>()->SetRawAmount(100);
    Hold(player, Stack(ItemIds::kRawMeat));
    Act(player, ACTION_ATTACK);
    EXPECT_EQ(state.health, 1) << "bad food leaves nobody at 0 health yet alive";
    EXPECT_GT(player.GetAttribute2<Hunger>()->GetRawAmount(), 150);
}

TEST_F(ItemUse, ABulletEndsAtAWallAtItsRangeOrWithItsShooter) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    const ItemUniversalData gun = Stack(kCarbine);
    // The distance a bullet covers in one step, at 50 steps a second.
    const float stride = gun.GetItemAs<ItemGun>()->bulletSpeed / 50;
    BulletHandler bullets(Side::SERVER);
    const auto ticksOfFlight = [&](Vector3 direction) {
        bullets.Add({player, gun, kArena + Vector3{0, 5, 0}, direction});
        int ticks = 0;
        // A bullet may be gone before the first step, because adding it already flies the first
        // stride. The bound of 1000 keeps a bullet that never ends from hanging the loop.
        for (; bullets.GetBulletCount() > 0 && ticks < 1000; ++ticks) bullets.Step();
        return ticks;
    };
    AddBlock({0, 5, 2.5f * stride}, {4, 4, 0.1f});
    EXPECT_EQ(ticksOfFlight(kDown), 0);
    // Adding covers the first stride and step 1 the second; step 2 sweeps from 2 to 3 strides and
    // meets the wall at 2.5.
    EXPECT_EQ(ticksOfFlight(kForward), 2);
    // Nothing stands behind, so the range of 1000 decides: a stride of 16 would give 62.5, rounded
    // up to 63 steps.
    EXPECT_EQ(ticksOfFlight(kBack), std::ceil(1000 / stride));

    // Fired upwards, where it would fly on for its full range, so that losing the shooter is what
    // ends it.
    bullets.Add({player, gun, kArena + Vector3{0, 5, 0}, kUp});
    ServerWorld().DestroyNetworkObject(player.networkID);
    Step(2);  // A server's frame between its steps leaves its world, and so the destruction, to the next.
    bullets.Step();
    EXPECT_EQ(bullets.GetBulletCount(), 0u);
}

TEST_F(ItemUse, AnEmptiedEquipmentSlotShowsAsEmpty) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    player.Inventory().AddStackToInventory(Stack(ItemIds::kHelmet));
    EXPECT_EQ(player.GetPlayerInfo()->GetEquipment(EquipmentSlot::HeadGear), ItemIds::kHelmet);
    player.Inventory().GetInventoryAt(SlotIndex(EquipmentSlot::HeadGear)).DamageStack(255);
    // The helmet was worn out directly in its slot; a played frame passes before the shown
    // equipment is checked.
    Play(player, 1);
    EXPECT_EQ(player.GetPlayerInfo()->GetEquipment(EquipmentSlot::HeadGear), 0);
}

}  // namespace
}  // namespace Torvane::Testing
