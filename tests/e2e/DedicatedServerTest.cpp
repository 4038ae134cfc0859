#include <csignal>

#include "engine/base/Files.h"
#include "engine/net/UdpTransport.h"
#include "support/Hex.h"
#include "support/Program.h"
#include "support/game/RawClient.h"

namespace Torvane::Testing {
namespace {

using testing::HasSubstr;

TEST(DedicatedServerTest, HostsAMatchAnswersAProbeAndStopsCleanlyOnSigterm) {
    Program server("torvane", {"GAME_IS_SERVER=true", "GAME_HOST_PORT=0"});
    server.AwaitOutput("Match initialization");
    const std::string port = std::to_string(std::stoi(server.AwaitOutput("listening on 0.0.0.0:")));

    RawClient probe(Engine::CreateUdpTransport({}), static_cast<std::uint16_t>(std::stoi(port)));
    ASSERT_TRUE(Eventually([&] { return probe.Update(0), probe.IsConnected(); }));
    probe.Send(Hex("1e 01000000"));
    ASSERT_TRUE(Eventually([&] { return probe.Update(0), probe.disconnectReason.has_value(); }));
    ASSERT_EQ(probe.received.size(), 1);
    EXPECT_THAT(std::string(Engine::AsText(probe.received[0])), testing::AllOf(HasSubstr("tdm"), HasSubstr("Hangar")));

    Program rival("torvane", {"GAME_IS_SERVER=true", "GAME_HOST_PORT=" + port});
    EXPECT_EQ(rival.Finish(), 1);
    EXPECT_THAT(rival.Output(), HasSubstr("Failed to bind to port"));

    EXPECT_EQ(server.Finish(SIGTERM), 0);
    EXPECT_THAT(server.Output(), testing::Not(HasSubstr(" error ")));
    EXPECT_TRUE(Engine::Files::Exists(server.home / "torvane/banlist.txt"));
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
        EXPECT_EQ(program.Finish(), test.code) << test.says;
        EXPECT_THAT(program.Output(), HasSubstr(test.says));
    }
}

}  // namespace
}  // namespace Torvane::Testing
