#pragma once

#include "engine/net/MemoryNetwork.h"
#include "support/game/FakeBackend.h"
#include "support/game/GameProcess.h"
#include "support/game/RawClient.h"

#include <list>

namespace Torvane {

class WorldServer;

namespace Testing {

struct ServerOptions {
    std::string mode = "tdm";
    std::string map = "Hangar";
    /// Bots, zombies and animals stand still.
    bool peaceful = false;
    /// Seconds; 0 leaves the mode its own.
    int warmup = 1;
    /// More variables, which override those that the above make.
    Environment environment{};
};

/// A dedicated server and any number of clients on the real content, stepped in turn on one injected clock, with an
/// in-memory network between them and a fake backend behind them. The test fails on any unexpected error line.
///
///     StartServer({.peaceful = true});
///     GameProcess& client = Join(7);
///     client.Input().Press(Key::W);
///     StepSeconds(2);
///     EXPECT_TRUE(Near(BodyOf(7)->GetPos(), client.Player()->GetPos(), 0.5f));
class MatchTest : public testing::Test {
protected:
    /// Starts the program with that environment, without stepping it.
    GameProcess& Launch(Environment environment = {}, const std::string& dataFolder = {});
    /// Steps until the match is set up, or the server has given up. A second call replaces the server, and keeps its
    /// data folder.
    GameProcess& StartServer(ServerOptions options = {});
    /// A client that is logged in as that account and is on its way to the server.
    GameProcess& Connect(int userID);
    /// The same, once it controls a player.
    GameProcess& Join(int userID);
    /// An offline client with its own server, once it controls a player. Port 0 binds any free one.
    GameProcess& StartSinglePlayer(const std::string& mode = "tdm", const std::string& map = "Hangar",
                                   std::uint16_t port = 0);
    /// Ends a process as SIGTERM does.
    void Stop(GameProcess& process);

    /// A bare connection to the server.
    RawClient& ConnectRaw();
    /// The same, once it has been admitted as that account and, if the mode spawns it soon, has a body.
    RawClient& JoinRaw(int userID);

    /// Steps everything by frames of 1/60 s, and leaves the server current.
    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
    /// The same, in frames of one physics step each, as a server set to make 50 frames a second makes them.
    void StepSecondsAtFiftyFrames(double seconds);
    /// Whether `done` came true within so many simulated seconds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);
    /// Steps past the warm-up, until damage counts.
    void StepUntilPlaying();

    // These make the server current.
    GameProcess& Server();
    GameModeBase& ServerMode() { return *Server().ServerMode(); }
    WorldServer& ServerWorld();
    /// The server's entity of that account; empty while it has none.
    Ref<NetworkedEntityPlayer> BodyOf(int userID);

    /// Set it before starting anything. One seed gives one match.
    std::uint64_t seed = 1;
    std::string contentFolder = Engine::ContentLibrary::DefaultFolder();
    LogWatcher log;
    TempFolder serverFolder;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::MemoryNetwork network;
    FakeBackend backend;

private:
    /// A client whose services have started.
    GameProcess& LaunchClient();

    std::list<GameProcess> processes;
    std::list<RawClient> rawClients;
    GameProcess* server = nullptr;
};

}  // namespace Testing
}  // namespace Torvane
