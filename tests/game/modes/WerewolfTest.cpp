/*
 * Plays the werewolf mode with two users on the server and follows a match from the quiet start to
 * either victory. StartNight seats users 7 and 8, the pack appears with the active round, and
 * ExpectOneResult then waits for the server to exit and checks the single report it left with the
 * backend.
 */
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using testing::ElementsAre;

class WerewolfTest : public Testing::RefereeTest {
protected:
    void StartNight(bool peaceful) {
        StartServer({.mode = "werewolf", .map = "Moor", .peaceful = peaceful});
        JoinRaw(7);
        JoinRaw(8);
    }

    std::vector<Ref<NetworkedEntityLiving>> Werewolves() {
        auto pack = All<NetworkedEntityLiving>();
        // The pack is told apart from the other living entities by entity ID alone.
        std::erase_if(pack, [](const auto& entity) { return entity->dataContainer.entityData.entityID != 14; });
        return pack;
    }

    void ExpectOneResult(const std::string& message) {
        ASSERT_TRUE(SkipUntil([&] { return Server().HasExited(); }, 15));
        EXPECT_THAT(backend.Statuses(), ElementsAre("warmup", "started", "end_match", "disconnect"));
        ASSERT_EQ(backend.MatchResults().size(), 1u);
        EXPECT_EQ(backend.MatchResults()[0]["message"].AsString(), message);
    }
};

TEST_F(WerewolfTest, ThePackArrivesAfterTwentySecondsAndHuntsTheHumansDown) {
    StartNight(false);
    Skip(18);
    EXPECT_TRUE(Werewolves().empty());
    // With 18 seconds already skipped, a limit of 3 more brackets the arrival at twenty.
    ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound, 3));
    EXPECT_EQ(Werewolves().size(), 5u);

    ASSERT_TRUE(StepUntil([&] { return ServerMode().IsMatchEnded(); }, 600));
    EXPECT_THAT(backend.UserReports(), testing::Contains("rejoin_false 7"));
    ExpectOneResult("TEXT_PHASE_WEREWOLF_VICTORY");
}

TEST_F(WerewolfTest, OneSurvivorWinsAndNobodyJoinsLate) {
    StartNight(true);
    Drop(8);
    JoinRaw(8);
    EXPECT_EQ(All<NetworkedEntityPlayer>().size(), 2u) << "a user who returns gets its body back";
    ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound));

    Testing::RawClient& late = ConnectRaw();
    late.LogIn(Testing::FakeBackend::TokenOf(9));
    // User 9 has no body from before the round, unlike user 8 above, so the login ends in a
    // disconnect and leaves no record.
    EXPECT_TRUE(StepUntil([&] { return !late.IsConnected(); }));
    EXPECT_FALSE(Stats().GetPlayerInfoByUserID(9));

    Kill(Werewolves().front(), Body(7));
    // Of the two users, 7 is now dead and 8 remains, hence one alive.
    EXPECT_EQ(Stats().message, "Alive:1");
    ASSERT_TRUE(SkipUntilPhase(GamePhase::MatchEnd, 900));
    ExpectOneResult("TEXT_PHASE_HUMAN_VICTORY");
}

}  // namespace
}  // namespace Torvane
