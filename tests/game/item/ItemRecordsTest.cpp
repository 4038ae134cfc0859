/*
 * Pins down the small records behind item use, without starting a game: the byte layout of a
 * stack, the client's predicted stack, the hit type read from a name, and the server's list of
 * shots that hit reports may claim. The shot cases share a fixture in which Fire adds records and
 * Claim takes them out again, so the order of claims within a case matters.
 */
#include <gtest/gtest.h>

#include "game/item/Item.h"
#include "game/item/PredictedStack.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/damage/HitType.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/network/requests/HitInfo.h"

namespace Torvane::Testing {
namespace {

// The ids stand on both sides of each change in size: 5 and 6, 11 and 12, 49 and 50, 80 and 81.
TEST(ItemStack, TakesOneThreeOrEightBytesByItsId) {
    const std::pair<std::uint8_t, std::size_t> sizes[] = {{0, 1},  {5, 3},  {6, 8},  {11, 8}, {12, 3},
                                                          {49, 3}, {50, 8}, {80, 8}, {81, 3}};
    for (const auto& [id, size] : sizes) {
        // The network id is not among the expected bytes, and the full record must still equal the
        // one read back, so equality has to ignore it.
        const ItemUniversalData stack{.networkID = 9,
                                      .itemID = id,
                                      .stackSize = 2,
                                      .damage = 3,
                                      .loadedBullets = 30,
                                      .scopeID = 4,
                                      .skinID = 0x1234,
                                      .enumGunAnimType = 12};
        // Bytes in the order they are sent, with the skin's low byte first: 0x1234 becomes 0x34,
        // 0x12. Shorter forms are a plain prefix of this.
        Bytes expected{id, 2, 3, 30, 4, 0x34, 0x12, 12};
        expected.resize(size);
        ByteWriter writer;
        stack.Serialize(writer);
        EXPECT_EQ(writer.Data(), expected);

        // A surplus byte shows that reading stops where the record ends.
        expected.push_back(0xff);
        ByteReader reader(expected);
        const ItemUniversalData read = ItemUniversalData().Deserialize(reader);
        EXPECT_EQ(reader.Remaining(), 1u);
        EXPECT_EQ(read, size == 8 ? stack : size == 3 ? ItemUniversalData::Create(id, 2, 3) : ItemUniversalData{});
    }
}

TEST(PredictedStack, RunsAheadOfTheServerUntilThatDisagreesOrStaysSilent) {
    const auto rounds = [](std::uint8_t count) { return ItemUniversalData::Create(6, 1, 0).SetBullets(count); };
    PredictedStack prediction;
    EXPECT_EQ(prediction.Reconcile(rounds(9), 1), rounds(9));
    prediction.Record(rounds(8), 1);
    prediction.Record(rounds(7), 6);
    // The server still reports the 9 from before both shots, so it is merely behind and the latest
    // prediction stands.
    EXPECT_EQ(prediction.Reconcile(rounds(9), 7), rounds(7));
    // The 8 confirms the first shot. The second, recorded in frame 6, may stay unconfirmed for 56
    // - 6 = 50 frames; one frame later the server's value wins.
    EXPECT_EQ(prediction.Reconcile(rounds(8), 56), rounds(7));
    EXPECT_EQ(prediction.Reconcile(rounds(8), 57), rounds(8)) << "the second shot never reached the server";
    prediction.Record(rounds(7), 57);
    // 30 is neither the last confirmed state nor the predicted one, so the server's word is taken
    // at once.
    EXPECT_EQ(prediction.Reconcile(rounds(30), 58), rounds(30));
}

// Case does not matter, a word may sit anywhere in the name, and a head word beats a body word.
TEST(HitTypes, FollowTheWordsInTheName) {
    using enum HitType;
    const std::pair<std::string_view, HitType> cases[] = {
        {"Head_M", HEADSHOT},     {"NECK", HEADSHOT},      {"body head", HEADSHOT},
        {"Spine1", BODYSHOT},     {"LowerBack", BODYSHOT}, {"Hips", BODYSHOT},
        {"UpperArm_L", BODYSHOT}, {"Thigh_R", OTHER},      {"", OTHER}};
    for (const auto& [name, type] : cases) EXPECT_EQ(HitTypeHelper::GetHitType(name), type) << name;
}

class ShotRecords : public testing::Test {
protected:
    ShotRecords() { gun.itemID = 6; }

    void Fire(std::uint32_t frame, std::uint8_t pellets = 1) {
        handler.Add(std::make_shared<NetHitInfoItem>(frame, &gun, 0, kZero, pellets));
    }
    /// The frame of the shot that the report claims; -1 for none.
    long Claim(std::uint32_t frame, int waited = 0, std::uint8_t itemID = 6) {
        const auto record = handler.Get({.frameNumber = frame, .itemID = itemID}, waited);
        return record ? long{record->frameNumber} : -1;
    }

    // Declared before the handler, and so destroyed after it, because the records are given this
    // item's address.
    Item gun;
    DamageHandler handler;
};

TEST_F(ShotRecords, EachPelletIsClaimedOnce) {
    Fire(10, 3);
    EXPECT_EQ(Claim(10, 70, 7), -1) << "another gun";
    for (int pellet = 0; pellet < 3; ++pellet) EXPECT_EQ(Claim(10), 10);
    // The three claims used up the records, so even a long wait finds nothing.
    EXPECT_EQ(Claim(10, 70), -1);
}

TEST_F(ShotRecords, OnlyAPatientReportSettlesForTheNearestShot) {
    for (const std::uint32_t frame : {10, 30, 50}) Fire(frame);
    EXPECT_EQ(Claim(40, 25), -1);
    // Shots 30 and 50 are both 10 frames away. Claiming 30 removes it, which leaves 50 nearer than
    // 10 for the next report.
    EXPECT_EQ(Claim(40, 26), 30) << "the earlier one wins a tie";
    EXPECT_EQ(Claim(40, 26), 50);
}

TEST_F(ShotRecords, ExpireAfter800Frames) {
    // Adding frame 1000 drops 199, which is 801 frames old, and keeps 200, which is exactly 800
    // old.
    for (const std::uint32_t frame : {199, 200, 1000}) Fire(frame);
    EXPECT_EQ(Claim(199), -1);
    EXPECT_EQ(Claim(200), 200);
}

}  // namespace
}  // namespace Torvane::Testing
