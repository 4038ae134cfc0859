/*
 * Checks who gets into a running server, who is turned away and what each attempt leaves behind. A
 * raw client connects and sends a login, the server asks the fake backend about the token, and the
 * tests then look at the connection, the user count, the bodies and the backend's reports. Backend
 * latency and a packet filter stand in for slow checks and lost packets.
 */
#include <gmock/gmock.h>

#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/online/User.h"
#include "support/Hex.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using Engine::DisconnectReason;
using testing::ElementsAre;
using testing::IsEmpty;

class AdmissionTest : public MatchTest {
protected:
    // Gives each test a running server in advance; a test that needs other options starts its own
    // over it.
    void SetUp() override { StartServer({.peaceful = true}); }

    int UserCount() { return Server().Game().GetUsersCount(); }
    std::size_t TokenChecks() const { return backend.RequestsTo("/user/get_user_from_jwt").size(); }

    /// Whether the server closes the connection without ever sending the match.
    bool IsRefused(std::string_view token) {
        RawClient& client = ConnectRaw();
        client.LogIn(token);
        StepSeconds(1.5);
        // Both halves matter: a client still waiting has no disconnect reason and so does not
        // count as refused, and one that got any packet before the close does not either.
        return client.disconnectReason == DisconnectReason::ClosedByRemote && client.received.empty();
    }
};

TEST_F(AdmissionTest, AUserIsAdmittedAndLaterMissedByItsSilence) {
    RawClient& client = JoinRaw(7);
    EXPECT_TRUE(BodyOf(7));
    EXPECT_THAT(backend.UserReports(), ElementsAre("add 7"));

    client.Vanish();
    // The client goes silent without a goodbye, so the server has to notice by timeout, within 5.1
    // seconds.
    EXPECT_TRUE(StepUntil([this] { return UserCount() == 0; }, 5.1));
    Step();
    EXPECT_FALSE(BodyOf(7));
    EXPECT_THAT(backend.UserReports(), ElementsAre("add 7", "remove 7"));
    EXPECT_EQ(log.Count("token-7") + log.Count("test-secret"), 0);
}

TEST_F(AdmissionTest, AServerWithoutAKeyAdmitsPlayersAndSaysOnceThatItReportsNothing) {
    StartServer({.peaceful = true, .environment = {{"GAME_SERVER_SECRET_KEY", ""}}});
    JoinRaw(7);
    JoinRaw(8);
    EXPECT_TRUE(BodyOf(7) && BodyOf(8));
    EXPECT_THAT(backend.UserReports(), IsEmpty());
    EXPECT_EQ(log.Count("Secret key is empty"), 1);
}

TEST_F(AdmissionTest, AProbeGetsOneReplyAndIsDropped) {
    JoinRaw(7);
    RawClient& probe = ConnectRaw();
    probe.Send(Hex("1e 01000000"));
    probe.Send(Hex("1e 01000000"));
    StepSeconds(1.5);

    ByteWriter reply;
    reply.WriteU8(30);
    reply.WriteText(Constraints::GAME_VERSION, 29);
    reply.WriteBytes(Hex("0100 31  0200 3130  0300 74646d  0600 48616e676172  0800 706561636566756c"));
    // Two identical probes went out, yet exactly one reply may come back before the connection is
    // closed.
    EXPECT_THAT(probe.received, ElementsAre(reply.Data()));
    EXPECT_EQ(probe.disconnectReason, DisconnectReason::ClosedByRemote);
    EXPECT_THAT(backend.UserReports(), ElementsAre("add 7"));
}

TEST_F(AdmissionTest, RefusalsLeaveNothingBehind) {
    EXPECT_TRUE(IsRefused("token-7\r\nX-Admin: yes"));
    // The token with a line break is turned down before any request to the backend is made.
    EXPECT_EQ(TokenChecks(), 0);
    EXPECT_TRUE(IsRefused("forged"));

    PlayerListManager& lists = PlayerListManager::GetInstance();
    lists.AddToBanList(7);
    EXPECT_TRUE(IsRefused("token-7"));
    // The ban has to be lifted first, or the next refusal would prove nothing about the whitelist.
    // With user 8 alone on that list, user 7 stays out until added as well.
    lists.RemoveFromBanList(7);
    lists.AddToWhiteList(8);
    EXPECT_TRUE(IsRefused("token-7"));
    EXPECT_EQ(UserCount(), 0);
    EXPECT_THAT(backend.UserReports(), IsEmpty());

    lists.AddToWhiteList(7);
    RawClient& first = JoinRaw(7);
    EXPECT_TRUE(IsRefused("token-7")) << "the account is here already";
    EXPECT_TRUE(first.IsConnected());
    EXPECT_EQ(UserCount(), 1);
}

TEST_F(AdmissionTest, AConnectionThatIsNotAdmittedHearsAndDoesNothing) {
    // An admitted user gives the server match traffic to send, so the stranger's empty inbox means
    // that it was withheld.
    JoinRaw(7);
    RawClient& stranger = ConnectRaw();
    stranger.Say("/kill");
    stranger.SendInputs({{.ver = 1}});
    StepSeconds(2);
    EXPECT_TRUE(stranger.IsConnected());
    EXPECT_THAT(stranger.received, IsEmpty());
}

TEST_F(AdmissionTest, LeavingDuringTheTokenCheckDoesNotLockTheAccountOut) {
    // The answer takes 7 seconds, longer than the roughly 5 after which a silent client is
    // dropped. It therefore arrives for a connection that is already gone, and the 8 seconds below
    // wait until it has.
    backend.latency = 7;
    RawClient& client = ConnectRaw();
    for (int repeat = 0; repeat < 3; ++repeat, Step()) client.LogIn("token-7");
    client.Vanish();
    StepSeconds(8);
    // Three logins on consecutive frames lead to one request, because a check is already under
    // way.
    EXPECT_EQ(TokenChecks(), 1);
    EXPECT_EQ(UserCount(), 0);

    backend.latency = 0;
    JoinRaw(7);
    EXPECT_THAT(backend.UserReports(), ElementsAre("add 7"));
}

TEST_F(AdmissionTest, ATokenCheckThatHangsEndsInAKick) {
    backend.latency = 1000;
    RawClient& client = ConnectRaw();
    client.LogIn("token-7");
    // The backend would answer after 1000 seconds, so a disconnect within 11 can only come from
    // the server's own limit.
    EXPECT_TRUE(StepUntil([&] { return client.disconnectReason.has_value(); }, 11));
    EXPECT_EQ(UserCount(), 0);
}

TEST_F(AdmissionTest, AConnectionThatNeverLogsInLosesItsPlaceAfterTenSeconds) {
    RawClient& silent = ConnectRaw();
    RawClient& chatty = ConnectRaw();
    RawClient& player = JoinRaw(7);
    StepSeconds(8.5);
    EXPECT_TRUE(silent.IsConnected());
    // At 60 frames a second, 150 frames are 2.5 seconds, which takes the wait from 8.5 to 11 and
    // past the limit of ten.
    for (int frame = 0; frame < 150; ++frame, Step()) chatty.SendInputs({{.ver = 1}});
    EXPECT_EQ(silent.disconnectReason, DisconnectReason::ClosedByRemote);
    EXPECT_EQ(chatty.disconnectReason, DisconnectReason::ClosedByRemote) << "input is no login";
    EXPECT_TRUE(player.IsConnected());
}

TEST_F(AdmissionTest, MoreClientsThanTheAdvertisedMaximumAreAccepted) {
    for (int i = 0; i < 12; ++i) ConnectRaw();
    EXPECT_TRUE(JoinRaw(7).IsConnected());
}

TEST_F(AdmissionTest, AnOfflineServerAdmitsWithoutTheBackend) {
    Settings::GetInstance().IsOfflineMode = true;
    ConnectRaw().LogIn("anything");
    // The token is not looked up anywhere; the body appears under user ID 322.
    EXPECT_TRUE(StepUntil([this] { return bool(BodyOf(322)); }));
    EXPECT_EQ(TokenChecks(), 0);
}

TEST_F(AdmissionTest, ALostLoginIsRepeatedUntilTheServerAnswers) {
    std::vector<Bytes> logins;
    network.filter = [&logins](std::uint16_t, ByteView packet) {
        if (packet[0] != Constraints::PACKET_AUTH) return true;
        logins.emplace_back(packet.begin(), packet.end());
        // False drops the packet: the first two logins are lost and the third passes. Other
        // packets go through untouched.
        return logins.size() > 2;
    };
    Join(7);
    StepSeconds(2);
    // The ticket, and not the token, which would let the server act for the account.
    User user;
    user.token = FakeBackend::TokenOf(7);
    const std::string ticket = user.JoinTicket();
    const Engine::ByteView text = Engine::AsBytes(ticket);
    Bytes login = Hex("1d 4000");
    login.insert(login.end(), text.begin(), text.end());
    EXPECT_THAT(logins, testing::Each(login));
    // The two further seconds after joining would reveal a client that keeps repeating its login
    // once it has been answered.
    EXPECT_EQ(logins.size(), 3);
}

}  // namespace
}  // namespace Torvane::Testing
