/*
 * Plays whole matches of the mode on an in-process server, advancing time by steps, and compares
 * the outcome with exact scores, records and messages. Most tests begin with StartPeacefully, so
 * bots hold still and a kill happens when the test deals it. Real users then join over bot bodies,
 * hits are dealt through the referee helpers, and the results are read from the server's
 * statistics, a client's match line or the raw packets. The parameterized test instead lets the
 * bots fight to the end and reads what the fake backend received.
 */
#include "engine/ui/Text.h"
#include "game/core/Constraints.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/item/kinds/ItemGun.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class TeamDeathmatchTest : public Testing::RefereeTest {
protected:
    void StartPeacefully() {
        StartServer({.peaceful = true});
        StepUntilPlaying();
    }
};

class BotMatchTest : public Testing::RefereeTest, public testing::WithParamInterface<int> {};

TEST_P(BotMatchTest, BotsFightToTheTwentiethKillAndTheServerReportsAndExits) {
    // The seed is set before the server starts, so the three instances put differently seeded
    // fights through the same checks.
    seed = static_cast<std::uint64_t>(GetParam());
    Testing::GameProcess& host = StartServer();
    // A match lasts 300 seconds at most, as the test of the running clock measures, so 330 leaves
    // room for warmup and shutdown.
    ASSERT_TRUE(StepUntil([&] { return host.HasExited(); }, 330));

    EXPECT_THAT(backend.Statuses(), ElementsAre("warmup", "started", "end_match", "disconnect"));
    ASSERT_EQ(backend.MatchResults().size(), 1u);
    const Json result = backend.MatchResults()[0];
    EXPECT_EQ(result["map_id"].AsInt(), 1);
    int kills = 0;
    for (const Json& team : result["teamsInfo"].Items()) {
        EXPECT_EQ(team["playersInfo"].Items().size(), 5u);
        // Ties the winner flag to the twentieth kill in both directions: at 20 to 13 it must be
        // true for one team and false for the other. A match that ran out of time with a leader
        // below 20 would fail here.
        EXPECT_EQ(team["isWinner"].AsBool(), team["teamKills"].AsInt() == 20);
        EXPECT_GT(team["teamKills"].AsInt(), 0);
        kills += team["teamKills"].AsInt();
    }
    EXPECT_THAT(result["message"].AsString(), StartsWith("TEXT_PHASE_WINNER:"));
    // Each kill booked to a team needs one detail entry, so 20 to 13 calls for 33 of them.
    EXPECT_EQ(static_cast<int>(result["killDetailInfos"].Items().size()), kills);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotMatchTest, testing::Values(1, 2, 3));

TEST_F(TeamDeathmatchTest, PeacefulBotsStayWhereTheyAre) {
    StartPeacefully();
    StepSeconds(1);
    const auto positions = [&] {
        std::vector<Vector3> all;
        for (const Humanoid& bot : Living()) all.push_back(bot->GetPos());
        return all;
    };
    const std::vector<Vector3> before = positions();
    ASSERT_EQ(before.size(), 10u);
    StepSeconds(15);
    // Compares without tolerance and in the order of Living(), so the slightest drift, a death or
    // a respawn elsewhere fails the test.
    EXPECT_EQ(positions(), before);
}

TEST_F(TeamDeathmatchTest, BothTeamsSpawnFacingTheField) {
    StartPeacefully();
    for (const int userID : {7, 8}) {
        Testing::GameProcess& client = Join(userID);
        StepSeconds(0.5);
        const Vector3 facing = Euler(client.Player()->dataContainer.entityData.rot) * kForward;
        // The direction from the body to the origin stands for the field. A dot product above 0.7
        // allows a deviation of about 45 degrees.
        EXPECT_GT(Dot(facing, Normalized(-client.Player()->GetPos())), 0.7f) << userID;
    }
}

TEST_F(TeamDeathmatchTest, ASkinLeavesItsMarkOnTheGroundBelowTheVictim) {
    StartPeacefully();
    const Humanoid victim = Living("blue").front();
    const Vector3 feet = victim->GetPos();
    // Lifts the victim three units off the floor, so a mark taken from its position would miss the
    // expected ground point by far more than the tolerance of 0.2. With health at 1, the hit of 30
    // is sure to kill.
    victim->dataContainer.entityData.SetPos(feet + kUp * 3.0f);
    victim->dataContainer.entityData.SetHealth(1);
    const Humanoid killer = Living("red").front();
    const auto shot =
        std::make_shared<NetHitInfoItem>(0, Slot(killer, EquipmentSlot::PrimaryWeapon).GetItem(), 1, kZero, 1);
    victim->AttackEntityFrom(DamageEvent::ApplyCreatureImpact(killer, shot, HitType::OTHER), 30);
    EXPECT_TRUE(Testing::Near(Stats().killChatItems.at(0).groundPos, feet, 0.2f));
}

TEST_F(TeamDeathmatchTest, UsersAndBotsTakeEachOthersPlaces) {
    StartPeacefully();
    JoinRaw(7);
    JoinRaw(8);
    EXPECT_EQ(Record(7).GetTeamInfo()->GetTeamName(), "red");
    EXPECT_EQ(Record(8).GetTeamInfo()->GetTeamName(), "blue");
    EXPECT_TRUE(Slot(Body(7), EquipmentSlot::PrimaryWeapon).GetItemAs<ItemGun>());
    Kill(Body(7), Body(8));

    // Back before the respawn of the body that it left.
    Drop(8);
    // Ten bots started the match; the one that fills the place left by user 8 gets the next
    // number, and its negative ID keeps it apart from users.
    EXPECT_EQ(Record(-11).user->name, "Bot11");
    JoinRaw(8);
    // The death suffered before leaving is still on the record, so leaving and returning does not
    // wipe it.
    EXPECT_EQ(Record(8).deaths, 1);
    // Four seconds outlast the respawn delay, which lies between 3.4 and 3.6 seconds, so both
    // teams must be full again.
    StepSeconds(4);
    EXPECT_EQ(Living("red").size(), 5u);
    EXPECT_EQ(Living("blue").size(), 5u);
    EXPECT_EQ(All<NetworkedEntityPlayer>().size(), 2u);
}

TEST_F(TeamDeathmatchTest, BooksKillsAndHitsOfOthersOnlyAndRespawnsAfterItsDelay) {
    StartPeacefully();
    JoinRaw(7);
    JoinRaw(8);
    Hit(Body(7), Body(8), 10, HitType::HEADSHOT);
    Hit(Body(7), Body(7), 10);
    EXPECT_TRUE(Hit(Body(7), Body(8), 200, HitType::OTHER));
    EXPECT_EQ(Record(8).user->entitySpectateTarget, Body(7));
    Kill(Body(7), Living("blue").front());
    Kill({}, Living("blue").front());
    Kill(Body(7), Body(7));

    const PlayerInfo& killer = Record(7);
    // The two kills are user 8 and one bot, and only the user counts as pvp. The kill without a
    // killer and the killer's own death add nothing here, not even to deaths.
    EXPECT_THAT((std::array{killer.kills, killer.pvpKills, killer.deaths, killer.money}), ElementsAre(2, 1, 0, 600));
    EXPECT_THAT((std::array{killer.headshots, killer.bodyHits, killer.otherPartsOfBodyHits}), ElementsAre(1, 1, 1));
    // Sums the headshot, the blow of 200 and the 255 of the killed bot to 465. The 10 that the
    // killer dealt to himself is left out.
    EXPECT_EQ(killer.totalDamageDone, 10 + 200 + 255);
    EXPECT_EQ(killer.GetTeamInfo()->GetTeamKills(), 2);
    ASSERT_EQ(Stats().killChatItems.size(), 4u);
    EXPECT_EQ(Stats().killChatItems[2].killerUserName, "null");

    StepSeconds(3.4);
    // Four of ten bodies are down: user 8, two bots and the killer himself. At 3.4 seconds all
    // four are still missing, and 0.2 later they are back, which brackets the delay.
    EXPECT_EQ(Living().size(), 6u);
    StepSeconds(0.2);
    EXPECT_EQ(Living().size(), 10u);
    EXPECT_EQ(Record(8).user->entitySpectateTarget, Body(8));
}

TEST_F(TeamDeathmatchTest, WhenTimeRunsOutTheLeaderWins) {
    for (const bool scored : {false, true}) {
        StartPeacefully();
        // One kill puts blue ahead 1 to 0, far from the target of 20, so the clock and not the
        // score ends the match. Without it the teams stay level and the match is a draw.
        if (scored) Kill(Living("blue").front(), Living("red").front());
        ASSERT_TRUE(SkipUntilPhase(GamePhase::MatchEnd, 302));
        EXPECT_EQ(Stats().ended_at - Stats().started_at, 300);
        EXPECT_EQ(Stats().message, scored ? "TEXT_PHASE_WINNER:blue" : "TEXT_PHASE_DRAW");
    }
}

TEST_F(TeamDeathmatchTest, TheShopSwapsGunsForFree) {
    StartPeacefully();
    const auto shop = ServerMode().GetMarketItems(-1).value();
    ASSERT_EQ(shop.size(), 12u);
    // The index that a buyer names is not the position in the list: position 1 carries index 2.
    EXPECT_EQ(shop[1].index, 2);
    shop[1].BuyItem(*Body(-1), shop[1]);

    const ItemUniversalData rifle = Slot(Body(-1), EquipmentSlot::PrimaryWeapon);
    const ItemGun& gun = *rifle.GetItemAs<ItemGun>();
    EXPECT_EQ(rifle.itemID, 8);
    EXPECT_EQ(rifle.loadedBullets, gun.magSize);
    EXPECT_TRUE(gun.IsCharged(rifle));
    // The gun comes with a full magazine and two more in reserve, so a magazine of 10 would mean
    // 20 spare rounds.
    EXPECT_EQ(gun.GetAmmoStack(*Body(-1)).stackSize, 2 * gun.magSize);
    EXPECT_EQ(Record(-1).money, 0);
}

TEST_F(TeamDeathmatchTest, AClientFollowsTheMatch) {
    StartPeacefully();
    Testing::GameProcess& client = Join(7);
    const auto line = [&] { return client.Mode().As<GameModeTimed>()->MatchInfo(); };
    StepSeconds(1.1);
    // Just over a second into a five-minute countdown, the clock must read between 04:50 and
    // 04:59.
    EXPECT_THAT(line(), testing::MatchesRegex("04:5[0-9]\nTarget:20"));
    ASSERT_TRUE(client.Player()->GetTeam());
    EXPECT_EQ(client.Player()->GetTeam()->GetTeamName(), "red");

    const Ref<NetworkedEntityPlayer> firstLife = client.Player();
    Server();
    Kill(Living("blue").front(), Body(7));
    ASSERT_TRUE(StepUntil([&] { return client.Player() && client.Player() != firstLife; }, 5));

    // Puts red one short of the target, so the next kill ends the match without playing out the
    // other nineteen.
    Stats().GetTeamByName("red")->teamKills = 19;
    Kill(Body(7), Living("blue").front());
    StepSeconds(0.2);
    EXPECT_THAT(line(), testing::EndsWith("\nWinner: red"));

    // Where one player wins alone the name is theirs, and the line shows it as it stands.
    const std::string name = "<color=red>Zed<br>";
    Stats().message = fmt::format("TEXT_PHASE_WINNER:{}", name);
    // A quiet match sends its statistics about once a second. Marking them dirty makes this direct
    // write reach the client within the 0.2 seconds that follow.
    ServerMode().MarkStatsDirty();
    StepSeconds(0.2);
    EXPECT_THAT(line(), testing::EndsWith("\nWinner: " + Engine::Text::Escape(name)));
}

TEST_F(TeamDeathmatchTest, AQuietMatchSendsItsStatisticsOnceASecondHoweverManyFramesTheServerMakes) {
    StartPeacefully();
    Testing::RawClient& watcher = JoinRaw(7);
    StepSeconds(2);
    for (const bool atFifty : {false, true}) {
        SCOPED_TRACE(atFifty ? "50 frames a second" : "60 frames a second");
        // Drops what arrived while joining or in the previous pass, so the count covers just these
        // ten seconds. That is 500 frames in one pass and 600 in the other, with about ten packets
        // expected in both.
        watcher.received.clear();
        atFifty ? StepSecondsAtFiftyFrames(10) : StepSeconds(10);
        EXPECT_NEAR(static_cast<double>(watcher.Packets(Constraints::PACKET_GAME_DATA).size()), 10, 1);
    }
}

}  // namespace
}  // namespace Torvane
