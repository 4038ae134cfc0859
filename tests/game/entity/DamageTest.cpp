/*
 * Follows damage on the server from the hit to its effects on health, armour, death and dropped
 * items. Some tests deal hits directly. Others send a client's hit reports, which count only when
 * matched by frame number with a shot the server has recorded; a report without its shot waits for
 * a while and is then dropped. RecordShot supplies those records without firing, so a test decides
 * which side comes first.
 */
#include "game/core/Constraints.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/Item.h"
#include "game/item/ItemIds.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/item/kinds/ItemGun.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kCarbine = 6;

/// Seven and nine are red, eight is blue.
class DamageTest : public Testing::RefereeTest {
protected:
    void StartMatch(std::string mode = "tdm") {
        StartServer({.mode = std::move(mode), .peaceful = true});
        shooter = &JoinRaw(7);
        JoinRaw(8);
        JoinRaw(9);
        StepUntilPlaying();
    }

    /// Gives the server its record of a shot by seven, and returns the damage of one report of it.
    int RecordShot(std::uint32_t frameNumber, std::uint8_t pellets = 1) {
        const Item* gun = ItemUniversalData::Create(kCarbine, 1, 0).GetItem();
        const auto shot = std::make_shared<NetHitInfoItem>(frameNumber, gun, 0, kZero, pellets);
        Body(7)->DamageHandler().Add(shot);
        return shot->GetDamage(HitType::OTHER, 1000);
    }

    HitInfo ReportOf(std::uint32_t frameNumber, int victimID = 8) {
        return {.targetNetworkID = Body(victimID)->networkID,
                .hitType = HitType::OTHER,
                .frameNumber = frameNumber,
                .itemID = kCarbine,
                .pos = {0, 0, 1000}};
    }

    void Send(const std::vector<HitInfo>& reports) {
        shooter->SendInputs({InputFrameBase{.slotIndex = 17}}, reports);
        // Gives the packet time to arrive and be handled before the caller looks at health.
        Step(2);
    }

    Testing::RawClient* shooter = nullptr;
};

TEST_F(DamageTest, ArmourTakesHalfOfItsZoneUntilItIsWornOut) {
    StartMatch();
    const Humanoid victim = Body(8);
    victim->Inventory().SetInventory(SlotIndex(EquipmentSlot::HeadGear),
                                     ItemUniversalData::Create(ItemIds::kHelmet, 1, 0));
    ItemUniversalData& helmet = Slot(victim, EquipmentSlot::HeadGear);

    // Half of 41, rounded down, goes to the helmet and as much to the victim: 20 each. The body
    // shot after it passes the helmet by, so all 10 count.
    Hit(Body(7), victim, 41, HitType::HEADSHOT);
    EXPECT_EQ(Health(victim), 80);
    EXPECT_EQ(helmet.damage, 20);
    Hit(Body(7), victim, 10, HitType::BODYSHOT);
    EXPECT_EQ(Health(victim), 70);
    Hit(Living("red").front(), victim, 30);
    EXPECT_EQ(Health(victim), 60) << "a bot deals a third";

    helmet.damage = helmet.GetMaxDamage();
    Hit(Body(7), victim, 20, HitType::HEADSHOT);
    // The reference is to the slot, so it shows the item gone after the hit that finished it.
    EXPECT_TRUE(helmet.IsNull());
    EXPECT_EQ(Record(8).GetEquipment(EquipmentSlot::HeadGear), 0);
}

TEST_F(DamageTest, TheDeadDieOnceAndDoNothingMore) {
    StartMatch();
    const Humanoid corpse = Body(7);
    // Damage that a death causes and that comes back to the dying.
    ServerMode().OnEntityAttackEvent.Subscribe(*corpse, [&, isFirst = true](auto&&...) mutable {
        // The exchange lets the handler strike back once; otherwise its own hit would trigger it
        // again without end.
        if (std::exchange(isFirst, false)) Hit(Body(8), corpse, 255);
    });
    Kill(Body(8), corpse);
    // A hit on a corpse still reports true, but adds no second death.
    EXPECT_TRUE(Hit(Body(8), corpse, 255));
    EXPECT_EQ(Record(7).deaths, 1);

    EXPECT_FALSE(Hit(corpse, Body(8), 255));
    const Vector3 place = corpse->GetPos();
    const int rounds = Slot(corpse, EquipmentSlot::PrimaryWeapon).loadedBullets;
    shooter->SendInputs(
        std::vector<InputFrameBase>(10, {.ver = 1, .actionID = Constraints::ACTION_ATTACK, .slotIndex = 17}));
    StepSeconds(0.5);
    EXPECT_EQ(corpse->GetPos(), place);
    EXPECT_EQ(Slot(corpse, EquipmentSlot::PrimaryWeapon).loadedBullets, rounds);
    StepSeconds(0.6);
    EXPECT_FALSE(corpse);

    Body(8)->NextPosition({0, -201, 0}, {});
    Step();
    EXPECT_TRUE(Body(8)->IsDead());
}

TEST_F(DamageTest, AReportCountsOncePerBulletThatTheServerSawFired) {
    StartMatch();
    Send({ReportOf(1)});
    StepSeconds(1.5);
    EXPECT_EQ(Health(Body(8)), 100);
    EXPECT_EQ(log.Count("netHitInfo not found for: 1"), 1);

    const int damage = RecordShot(2, 8);
    ASSERT_GT(damage, 0);
    // Nine reports against eight pellets: the ninth finds nothing left to use up.
    Send(std::vector(9, ReportOf(2)));
    StepSeconds(1.5);
    EXPECT_EQ(Health(Body(8)), 100 - 8 * damage);

    // Ten shots, one of which hits and is reported in packet after packet, the first ahead of its shot.
    Send({ReportOf(15)});
    for (std::uint32_t frame = 10; frame < 20; ++frame) RecordShot(frame);
    for (int copy = 0; copy < 7; ++copy) Send({ReportOf(15)});
    StepSeconds(1.5);
    EXPECT_EQ(Health(Body(8)), 100 - 9 * damage);

    // Shot 16 is on record and unused, so only the shared team can be what stops this report.
    Send({ReportOf(16, 9)});
    EXPECT_EQ(Health(Body(9)), 100) << "a team mate";
}

TEST_F(DamageTest, AReportWaitsForItsShotAsLongHoweverManyFramesTheServerMakes) {
    StartMatch();
    for (const bool atFifty : {false, true}) {
        const std::string givenUp = atFifty ? "netHitInfo not found for: 2" : "netHitInfo not found for: 1";
        Send({ReportOf(atFifty ? 2 : 1)});
        // The wait ends between 1.2 and 1.3 seconds at both rates. Counted in frames it would not:
        // 75 frames are 1.25 seconds at 60 a second, but 1.5 at 50.
        const auto wait = [&](double seconds) { atFifty ? StepSecondsAtFiftyFrames(seconds) : StepSeconds(seconds); };
        wait(1.2);
        EXPECT_EQ(log.Count(givenUp), 0) << (atFifty ? "50 frames a second" : "60 frames a second");
        wait(0.1);
        EXPECT_EQ(log.Count(givenUp), 1) << (atFifty ? "50 frames a second" : "60 frames a second");
    }
}

TEST_F(DamageTest, AReportedHitFadesWithDistanceAndDependsOnZoneAndArmour) {
    StartMatch();
    ItemGun& gun = *Asset<ItemGun>("Items/Carbine");
    gun.damageBase = 30;
    gun.effectiveRange = 50;
    gun.maxRange = 200;
    // Each call records a new shot, since a used one backs no further report, and heals the victim
    // so that the loss is this hit's alone. The distance of 150 lies between the effective and the
    // maximum range, where damage has faded but not ended.
    auto damageTo = [&, frame = 0u](HitType zone) mutable {
        Body(8)->RestoreFullHealth();
        RecordShot(++frame);
        HitInfo report = ReportOf(frame);
        report.hitType = zone;
        report.pos = {0, 0, 150};
        Send({report});
        return 100 - Health(Body(8));
    };
    EXPECT_EQ(damageTo(HitType::HEADSHOT), 60);
    EXPECT_EQ(damageTo(HitType::BODYSHOT), 18);
    EXPECT_EQ(damageTo(HitType::OTHER), 11);
    Body(8)->Inventory().AddStackToInventory(ItemUniversalData::Create(ItemIds::kHelmet, 1, 0));
    EXPECT_EQ(damageTo(HitType::HEADSHOT), 30);
    EXPECT_EQ(damageTo(HitType::BODYSHOT), 18);
}

TEST_F(DamageTest, AFloodOfReportsIsBoundedAndLeavesNothingBehind) {
    StartMatch();
    for (std::uint32_t frame = 1; frame <= 1000; ++frame) Body(8)->StartDelayedDamageCheck(*BodyOf(7), ReportOf(frame));
    // None of the reports has a recorded shot, so they all would wait; past 128 they are turned
    // away. The count is kept on the shooter although the victim runs the checks, so it must be
    // given back when the victim leaves.
    EXPECT_EQ(BodyOf(7)->pendingHitChecks, 128);
    Drop(8);
    EXPECT_EQ(BodyOf(7)->pendingHitChecks, 0);
}

TEST_F(DamageTest, TheInventoryFallsToTheGroundWhereTheModeAllowsIt) {
    StartMatch("tdm");
    Kill({}, Body(8));
    EXPECT_TRUE(All<NetworkedEntityItem>().empty());

    StartMatch("bomb_defuse");
    const Vector3 feet = Body(8)->GetPos();
    Kill({}, Body(8));
    ASSERT_EQ(All<NetworkedEntityItem>().size(), 3u) << "the sidearm and two magazines, but not the knife";
    for (const auto& item : All<NetworkedEntityItem>()) {
        // Height is left out here and checked on its own below: the items scatter sideways but lie
        // at the level of the feet.
        EXPECT_LT(Length(Flat(item->GetPos() - feet)), 1.5f);
        EXPECT_NEAR(item->GetPos().y, feet.y, 0.2f);
    }
}

}  // namespace
}  // namespace Torvane
