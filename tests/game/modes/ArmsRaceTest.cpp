/*
 * Plays arms race matches on a server, one with scripted kills and one fought by bots. ScoreFor
 * makes a user kill a blue player, and the cases then read the weapon in hand, the stats and the
 * results sent to the backend.
 */
#include "game/item/ItemIds.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

class ArmsRaceTest : public Testing::RefereeTest {
protected:
    int Weapon(int userID) { return Slot(Body(userID), EquipmentSlot::PrimaryWeapon).itemID; }

    // Waits for a living opponent, since earlier victims may still be down, then steps so that the
    // mode can react to the kill.
    void ScoreFor(int userID) {
        ASSERT_TRUE(SkipUntil([&] { return !Living("blue").empty(); }, 5));
        Kill(Body(userID), Living("blue").front());
        Step(2);
    }
};

TEST_F(ArmsRaceTest, QuotasAdvanceTheWeaponAndTheLastOneWins) {
    StartServer({.mode = "arms_race", .peaceful = true});
    JoinRaw(7);
    StepUntilPlaying();
    const int target = Stats().target_score;
    EXPECT_EQ(target, 18);

    const int first = Weapon(7);
    ScoreFor(7);
    EXPECT_EQ(Weapon(7), first);
    ScoreFor(7);
    const int second = Weapon(7);
    EXPECT_NE(second, first);

    Drop(7);
    JoinRaw(7);
    EXPECT_EQ(Weapon(7), second) << "a user who returns keeps its place";

    // Two kills are in already; counting from 2 to 16 adds 15, which makes 17 of 18 and leaves the
    // match one short.
    for (int kills = 2; kills < target - 1; ++kills) ScoreFor(7);
    EXPECT_EQ(Weapon(7), ItemIds::kKnife);
    EXPECT_FALSE(ServerMode().IsMatchEnded());
    ScoreFor(7);
    EXPECT_EQ(Stats().message, "TEXT_PHASE_WINNER:Player7");
    EXPECT_EQ(backend.MatchResults().size(), 1u);
}

TEST_F(ArmsRaceTest, BotsPlayAMatchToItsEnd) {
    Testing::GameProcess& host = StartServer({.mode = "arms_race"});
    ASSERT_TRUE(StepUntil([&] { return host.HasExited(); }, 630));
    ASSERT_EQ(backend.MatchResults().size(), 1u);
    EXPECT_GE(backend.MatchResults()[0]["killDetailInfos"].Items().size(), 18u);
}

}  // namespace
}  // namespace Torvane
