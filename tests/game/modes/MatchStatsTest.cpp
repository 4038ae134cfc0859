/*
 * Checks how MatchStats encodes a match for clients, spreads a large roster over several
 * broadcasts, looks after records when players leave or switch sides, and writes the final JSON
 * result. TakeBroadcast is the centre of most tests: it returns a blob within a byte limit and
 * takes the feed items out of their queues. Decoded turns such a blob back into a MatchStats, as a
 * client would. A blob may hold part of the roster, so the receiving side keeps its previous stats
 * and merges them with KeepRecordsLeftOut.
 */
#include "game/modes/stats/MatchStats.h"

#include "game/item/EquipmentSlot.h"
#include "game/network/endpoint/ServerSendMatchStats.h"
#include "game/online/User.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

std::shared_ptr<User> NewUser(int id, std::string name) {
    auto user = std::make_shared<User>();
    user->user_id = id;
    user->name = std::move(name);
    user->isBot = id < 0;
    return user;
}

MatchStats Decoded(const Bytes& blob) {
    BitStream reader;
    reader.FromBytes(blob);
    MatchStats stats;
    stats.Deserialize(reader);
    return stats;
}

class MatchStatsTest : public Testing::EngineTest {
protected:
    // IDs run from 1 in the order of adding. The reference stays valid when more teams are added,
    // because the list holds shared pointers.
    TeamInfo& AddTeam(std::string name) {
        stats.AddTeam(std::make_shared<TeamInfo>(static_cast<std::uint8_t>(stats.teamsInfo.size() + 1), name));
        return *stats.teamsInfo.back();
    }

    MatchStats stats;
};

TEST_F(MatchStatsTest, HasTheAgreedBitForm) {
    stats.target_score = 20;
    // Zigzagged, 64 is 128, the smallest value that needs two bytes: 0x80, 1. The 0 after them is
    // the high half of the long.
    stats.started_at = 64;
    stats.gamemode_id = 1;
    stats.map_id = 2;
    // Goes out as a half-precision float, 0x3800, whose variable-length form is 0x80, 0x70.
    stats.world_time = 0.5f;
    stats.weather_type = 2;
    stats.gamePhaseID = GamePhase::BuyPhase;
    stats.message = "";
    stats.phaseEndTime = 3;
    stats.serverTPS = 60;
    stats.ruleGameViewMode = 1;
    const auto record = AddTeam("").AddPlayer(NewUser(7, ""));
    // Doubled twice on the wire: zigzag makes the 1 a 2, and the flag bit in front shifts that to
    // 4.
    record->kills = 1;
    record->deaths = 2;
    record->money = 3;
    record->networkID = 9;
    record->SetEquipment(EquipmentSlot::ChestArmor, 15);
    // This one is a full float. Its last byte, 0x40, is shifted by the flag bit and appears as
    // 0x80.
    record->time = 2;

    // Whole bytes up to the team's winner flag, whose one bit doubles every byte after it.
    const Bytes expected{40, 0x80, 1, 0,  0,  0, 2,  4, 0x80, 0x70, 2, 5,    0, 6, 0, 120, 1,  // The match.
                         2,  1,    0, 0,  0,                                                   // One team.
                         4,  4,    8, 12, 18, 0, 30, 0, 0,    0,    0, 0x80,                   // One record.
                         28, 0,    0,                                                          // Its user.
                         0,  0,    4};                                                         // No feeds; the marker.
    EXPECT_EQ(stats.TakeBroadcast(1400), expected);
}

TEST_F(MatchStatsTest, NamesTheFeedsFromTheRoster) {
    AddTeam("red").AddPlayer(NewUser(7, "Zoë"));
    AddTeam("blue").AddPlayer(NewUser(-1, "Bot1"));
    // The first item names both sides by user ID. The second has a killer's name and no killer ID,
    // as for a death caused by a zone, and the name must pass through unchanged.
    stats.killChatItems.resize(2);
    stats.killChatItems[0].killerUserID = -1;
    stats.killChatItems[0].victimUserID = 7;
    stats.killChatItems[1].killerUserName = "Zone";
    stats.killChatItems[1].victimUserID = -1;
    // Lines are cut to 64 characters. The 64th is the accented letter, two bytes long, which must
    // become one question mark and not be split.
    stats.AddMessage({7, std::string(63, 'a') + "é and more"});
    // User 8 is in no team, so the reader finds no name for him.
    stats.AddMessage({8, "hi"});

    const MatchStats read = Decoded(stats.TakeBroadcast(1400));
    ASSERT_EQ(read.killChatItems.size(), 2u);
    EXPECT_EQ(read.killChatItems[0].KillerName, "Bot1");
    EXPECT_EQ(read.killChatItems[0].VictimName, "Zo?");
    EXPECT_EQ(read.killChatItems[1].KillerName, "Zone");
    ASSERT_EQ(read.chatMessages.size(), 2u);
    EXPECT_EQ(read.chatMessages[0].message, std::string(63, 'a') + "?");
    EXPECT_EQ(read.chatMessages[1].Username, "unknown");
    // The record's team must be the one inside the decoded stats, also after they have been
    // returned from Decoded.
    EXPECT_EQ(read.GetPlayerInfoByUserID(-1)->GetTeamInfo(), read.GetTeamByName("blue"));
    EXPECT_TRUE(stats.killChatItems.empty() && stats.chatMessages.empty());
}

TEST_F(MatchStatsTest, ACrowdedRosterGoesOutInTurnsAndLosesNoFeedItem) {
    const std::size_t room = ServerSendMatchStats::kMaxBlobSize;
    const auto nameOf = [](int id) { return fmt::format("{:_>24}", id); };  // The longest that accounts allow.
    TeamInfo* teams[] = {&AddTeam("red"), &AddTeam("blue")};
    for (int id = 1; id <= 64; ++id) {
        // Odd IDs go to blue and even ones to red.
        const auto record = teams[id % 2]->AddPlayer(NewUser(id, nameOf(id)));
        // Six-digit values take three bytes each, so that the roster is too large for one blob.
        record->kills = record->deaths = record->money = 100'000 + id;
    }
    MatchStats held;  // As a client keeps it.
    const auto broadcast = [&] {
        const Bytes blob = stats.TakeBroadcast(room);
        EXPECT_LE(blob.size(), room);
        MatchStats read = Decoded(blob);
        EXPECT_EQ(read.teamsInfo.size(), 2u);
        // A record absent from a blob that may be partial is taken over from what the client held
        // before. For a blob with the whole roster this must not happen, or players who left would
        // stay.
        if (MatchStats::MayHoldPartOfTheRoster(blob.size(), room)) read.KeepRecordsLeftOut(held);
        held = std::move(read);
    };
    for (int turn = 0; turn < 4; ++turn) broadcast();
    ASSERT_EQ(held.GetAllPlayers().size(), 64u);
    for (int id = 1; id <= 64; ++id) {
        ASSERT_EQ(held.GetPlayerInfoByUserID(id)->kills, 100'000 + id);
        EXPECT_EQ(held.GetPlayerInfoByUserID(id)->GetTeamInfo()->teamName, teams[id % 2]->teamName);
    }

    for (int id = 1; id <= 60; ++id) {
        KillChatItem& kill = stats.killChatItems.emplace_back();
        kill.killerUserID = id;
        kill.victimUserID = id + 1;
        stats.AddMessage({id, fmt::format("{:.<64}", id)});
    }
    std::vector<std::string> kills, lines;
    // The limit of 30 turns ends the loop if an item never goes out.
    for (int turn = 0; turn < 30 && !(stats.killChatItems.empty() && stats.chatMessages.empty()); ++turn) {
        broadcast();
        for (const KillChatItem& item : held.killChatItems) kills.push_back(item.KillerName + item.VictimName);
        for (const ChatMessage& line : held.chatMessages) lines.push_back(line.Username + line.message);
        EXPECT_EQ(held.GetAllPlayers().size(), 64u);
    }
    // Exact counts and order show that no item was lost, repeated or overtaken while it waited for
    // room.
    ASSERT_EQ(kills.size(), 60u);
    ASSERT_EQ(lines.size(), 60u);
    for (int id = 1; id <= 60; ++id) {
        EXPECT_EQ(kills[id - 1], nameOf(id) + nameOf(id + 1));
        EXPECT_EQ(lines[id - 1], nameOf(id) + fmt::format("{:.<64}", id));
    }

    // Those who leave are gone from the client once a few turns have passed without them.
    stats.RemovePlayer(1);
    stats.RemovePlayer(2);
    // A client cannot tell from one partial blob that somebody left, so it takes a full cycle of
    // turns for the two records to disappear.
    for (int turn = 0; turn < MatchStats::kRosterTurns; ++turn) broadcast();
    EXPECT_EQ(held.GetAllPlayers().size(), 62u);
    EXPECT_FALSE(held.GetPlayerInfoByUserID(1) || held.GetPlayerInfoByUserID(2));
}

TEST_F(MatchStatsTest, AFeedItemThatCanNeverGoOutHoldsNoOtherBack) {
    AddTeam("red").AddPlayer(NewUser(7, "Ann"));
    // Room for a short line beside the roster, but not for a long one.
    const std::size_t room = stats.TakeBroadcast(1400).size() + 20;
    stats.killChatItems.resize(1);
    stats.killChatItems[0].killerUserName = std::string(60, 'x');
    stats.AddMessage({7, std::string(60, 'x')});
    stats.AddMessage({7, "hi"});
    std::vector<std::string> heard;
    // The kill and the long line stand before "hi" but have to be dropped, not kept at the head of
    // the queue, and each blob still carries the roster.
    for (int broadcast = 0; broadcast < 3; ++broadcast) {
        const Bytes blob = stats.TakeBroadcast(room);
        ASSERT_FALSE(blob.empty());
        for (const ChatMessage& line : Decoded(blob).chatMessages) heard.push_back(line.message);
    }
    EXPECT_THAT(heard, testing::ElementsAre("hi"));
    EXPECT_TRUE(stats.killChatItems.empty());

    stats.AddMessage({7, "hi"});
    EXPECT_TRUE(stats.TakeBroadcast(1).empty());
    EXPECT_TRUE(stats.chatMessages.empty()) << "nothing fits, and the lines would pile up";
}

TEST_F(MatchStatsTest, EveryCutBlobIsRefused) {
    AddTeam("red").AddPlayer(NewUser(7, "Ann"));
    stats.AddMessage({7, "hello"});
    // The last byte is removed before each attempt, so every shorter prefix is tried, down to the
    // empty blob. Each must throw rather than give incomplete stats.
    for (Bytes blob = stats.TakeBroadcast(1400); !blob.empty();) {
        blob.pop_back();
        EXPECT_THROW(Decoded(blob), BitStreamError) << blob.size() << " bytes";
    }
}

TEST_F(MatchStatsTest, RecordsFollowTheirUsersThroughLeavingAndASideSwitch) {
    TeamInfo& red = AddTeam("red");
    TeamInfo& blue = AddTeam("blue");
    red.AddPlayer(NewUser(7, "Ann"))->kills = 3;
    red.AddPlayer(NewUser(8, "Bob"));
    red.AddTeamScore();
    // Removal puts the record of user 7 in the team's cache. The swap then takes the cache, the
    // players and the score over to blue.
    ASSERT_TRUE(stats.RemovePlayer(7));
    red.SwapPlayersBetweenTeams(blue);

    EXPECT_EQ(stats.GetTeamWhereLessRealPlayers(), &red);
    EXPECT_EQ(blue.GetTeamScore(), 1);
    EXPECT_EQ(stats.GetPlayerInfoByUserID(8)->GetTeamInfo(), &blue);

    const MatchStats copy = stats.DeepCopy();
    // Brings user 7 back in the copy and changes his kills there. The original must neither list
    // him nor see the 99, and the cached record must still say 3 when he rejoins below.
    copy.GetTeamByName("blue")->FillDataFromCache();
    copy.GetPlayerInfoByUserID(7)->kills = 99;
    EXPECT_FALSE(stats.GetPlayerInfoByUserID(7));

    const auto back = blue.AddPlayer(NewUser(7, "Ann"));
    EXPECT_EQ(back->kills, 3);
    EXPECT_EQ(back->GetTeamInfo(), &blue);
}

TEST_F(MatchStatsTest, TheResultHoldsNoSecrets) {
    const auto user = NewUser(7, "Ann");
    user->password = user->token = user->code = "secret";
    AddTeam("red").AddPlayer(user)->SetEquipment(EquipmentSlot::HeadGear, 14);
    stats.killDetailInfos.emplace_back().victimPos = {1, 2, 3};

    const Json result = stats.ToJson();
    const Json& record = result["teamsInfo"].At(0)["playersInfo"].At(0);
    EXPECT_EQ(record["user"]["name"].AsString(), "Ann");
    // All 28 slots are written, the empty ones too, so the position in the list is the slot's
    // number; the head gear is number 20.
    EXPECT_EQ(record["equipment"].Items().size(), 28u);
    EXPECT_EQ(record["equipment"].At(20).AsInt(), 14);
    EXPECT_EQ(result["killDetailInfos"].At(0)["victimPos"]["z"].AsFloat(), 3);
    // Searches the whole text, so a secret under any key would be found.
    EXPECT_FALSE(Strings::Contains(result.Dump(), "secret"));
}

}  // namespace
}  // namespace Torvane
