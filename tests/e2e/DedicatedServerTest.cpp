/*
 * Starts the game's server as a child process and judges it from outside, by its output, its exit
 * code and the files it leaves. The tests that need a live server pass port 0 and read the real
 * port from the log, so a probe has to wait for the log before it can connect. The last test needs
 * no connection, because its programs end by themselves.
 */
#include <csignal>

#include "engine/base/Files.h"
#include "engine/net/UdpTransport.h"
#include "support/Hex.h"
#include "support/Program.h"
#include "support/game/RawClient.h"

namespace Torvane::Testing {
namespace {

using testing::HasSubstr;

/// Waits until the server listens, and gives the one reply to a probe; empty if there was none.
std::string Probe(const Program& server) {
    server.AwaitOutput("Match initialization");
    const int port = std::stoi(server.AwaitOutput("listening on 0.0.0.0:"));
    RawClient probe(Engine::CreateUdpTransport({}), static_cast<std::uint16_t>(port));
    // The comma runs the client's update before its state is read, so that each poll also moves
    // the connection along.
    if (!Eventually([&] { return probe.Update(0), probe.IsConnected(); })) return {};
    probe.Send(Hex("1e 01000000"));
    if (!Eventually([&] { return probe.Update(0), probe.disconnectReason.has_value(); })) return {};
    // Two replies give an empty string just as none does, so a duplicated answer fails the
    // caller's match.
    return probe.received.size() == 1 ? std::string(Engine::AsText(probe.received[0])) : std::string();
}

TEST(DedicatedServerTest, HostsAMatchAnswersAProbeAndStopsCleanlyOnSigterm) {
    Program server("torvane", {"GAME_IS_SERVER=true", "GAME_HOST_PORT=0"});
    EXPECT_THAT(Probe(server), testing::AllOf(HasSubstr("tdm"), HasSubstr("Hangar")));
    const std::string port = server.AwaitOutput("listening on 0.0.0.0:");

    // The first server still holds this port, so the second one has to give up by itself with code
    // 1.
    Program rival("torvane", {"GAME_IS_SERVER=true", "GAME_HOST_PORT=" + port});
    EXPECT_EQ(rival.Finish(), 1);
    EXPECT_THAT(rival.Output(), HasSubstr("Failed to bind to port"));

    EXPECT_EQ(server.Finish(SIGTERM), 0);
    EXPECT_THAT(server.Output(), testing::Not(HasSubstr(" error ")));
    EXPECT_TRUE(Engine::Files::Exists(server.home / "torvane/banlist.txt"));
}

// Started from a folder of its own, it finds its content only where the installation put it.
TEST(DedicatedServerTest, TheInstalledTreeRunsFromAnywhere) {
    const TempFolder prefix;
    Program install(TORVANE_CMAKE, {}, {"--install", TORVANE_BUILD_FOLDER, "--prefix", prefix.Path()});
    ASSERT_EQ(install.Finish(), 0) << install.Output();
    // With no content beside the binary, the run below cannot pass by finding it there.
    EXPECT_FALSE(Engine::Files::Exists(prefix / "bin/content"));

    Program server(prefix / "bin/torvane", {"GAME_IS_SERVER=true", "GAME_HOST_PORT=0"});
    EXPECT_THAT(Probe(server), HasSubstr("Hangar"));
    EXPECT_EQ(server.Finish(SIGTERM), 0);
    EXPECT_THAT(server.Output(), testing::Not(HasSubstr(" error ")));
}

TEST(DedicatedServerTest, OptionsAndBadStartsHaveTheirExitCodes) {
    const struct {
        std::vector<std::string> environment, arguments;
        int code;
        std::string_view says;
    } cases[] = {
        {{}, {"--help"}, 0, "--backend"},
        {{}, {"--frobnicate"}, 1, "--frobnicate"},
        {{"GAME_IS_SERVER=perhaps"}, {}, 1, "GAME_IS_SERVER"},
        {{"GAME_IS_SERVER=true", "GAME_MAP_NAME=Atlantis"}, {}, 1, "Atlantis"},
    };
    for (const auto& test : cases) {
        Program program("torvane", test.environment, test.arguments);
        // The expected text doubles as the label that tells which row failed.
        EXPECT_EQ(program.Finish(), test.code) << test.says;
        EXPECT_THAT(program.Output(), HasSubstr(test.says));
    }
}

}  // namespace
}  // namespace Torvane::Testing
