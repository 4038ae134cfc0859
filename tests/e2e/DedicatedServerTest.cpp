#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/base/Files.h"
#include "engine/net/UdpTransport.h"
#include "support/Hex.h"
#include "support/TestSupport.h"
#include "support/game/RawClient.h"

namespace Torvane::Testing {
namespace {

using testing::HasSubstr;

/// The real program in a process of its own, with no display and nothing in its environment but what it is given.
class Program {
public:
    explicit Program(std::vector<std::string> environment, std::vector<std::string> arguments = {}) {
        environment.push_back("XDG_DATA_HOME=" + home.Path());
        arguments.insert(arguments.begin(), Engine::Files::ExecutableFolder() + "/torvane");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (home / "log").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
        const int error = posix_spawn(&pid, arguments[0].c_str(), &files, nullptr, Pointers(arguments).data(),
                                      Pointers(environment).data());
        posix_spawn_file_actions_destroy(&files);
        if (error != 0) Engine::Fail("cannot start {}", arguments[0]);
    }
    ~Program() {
        if (pid != 0) Finish(SIGKILL);
    }

    /// Sends the signal, if any, and gives the exit code; -1 for a process that was killed.
    int Finish(int signal = 0) {
        kill(pid, signal);
        int status = 0;
        waitpid(std::exchange(pid, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return Engine::Files::ReadText(home / "log"); }

    TempFolder home;

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid = 0;
};

TEST(DedicatedServerTest, HostsAMatchAnswersAProbeAndStopsCleanlyOnSigterm) {
    Program server({"GAME_IS_SERVER=true", "GAME_HOST_PORT=0"});
    ASSERT_TRUE(Eventually([&] { return Strings::Contains(server.Output(), "Match initialization"); }))
        << server.Output();
    const std::string output = server.Output();
    const std::string_view announcement = "listening on 0.0.0.0:";
    const std::string port = std::to_string(std::stoi(output.substr(output.find(announcement) + announcement.size())));

    RawClient probe(Engine::CreateUdpTransport({}), static_cast<std::uint16_t>(std::stoi(port)));
    ASSERT_TRUE(Eventually([&] { return probe.Update(0), probe.IsConnected(); }));
    probe.Send(Hex("1e 01000000"));
    ASSERT_TRUE(Eventually([&] { return probe.Update(0), probe.disconnectReason.has_value(); }));
    ASSERT_EQ(probe.received.size(), 1);
    EXPECT_THAT(std::string(Engine::AsText(probe.received[0])), testing::AllOf(HasSubstr("tdm"), HasSubstr("Hangar")));

    Program rival({"GAME_IS_SERVER=true", "GAME_HOST_PORT=" + port});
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
        Program program(test.environment, test.arguments);
        EXPECT_EQ(program.Finish(), test.code) << test.says;
        EXPECT_THAT(program.Output(), HasSubstr(test.says));
    }
}

}  // namespace
}  // namespace Torvane::Testing
