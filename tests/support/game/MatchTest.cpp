/*
 * Builds the processes and raw clients of a test and moves them on together, on one manual clock
 * and one memory network. Launch makes each process; StartServer, Join and StartSinglePlayer then
 * step until the wanted state is reached, and fail through Require if it is not. Lookups depend on
 * which runtime is current, so Step and Server leave the server's current. Connect and ConnectRaw
 * read the server's settings, so a server must have been started before them.
 */
#include "support/game/MatchTest.h"

#include "engine/content/Preferences.h"
#include "game/Application.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/app/Startup.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"

namespace Torvane::Testing {
namespace {

/// The frame that loads the start-up scene and the one that starts it.
constexpr int kStartupFrames = 2;
constexpr double kLongestWarmup = 180;  ///< Seconds.
constexpr double kLongestSpawnWait = 5;

void Require(bool happened, std::string_view what) {
    if (!happened) Engine::Fail("timed out waiting until {}", what);
}

}  // namespace

GameProcess& MatchTest::Launch(Environment environment, const std::string& dataFolder) {
    // The seed follows the place in the list: with a seed of 1 the first process gets 1 and the
    // second 2, so the order of launches is part of what a seed stands for. A std::list keeps the
    // returned reference valid when more processes are added.
    GameProcess& process = processes.emplace_back(clock, seed + processes.size(), std::move(environment), dataFolder);
    // The network and the backend are put in place before StartApplication, so that the program
    // meets them from its start.
    process.Use().Service<Engine::TransportFactory>().create = [this](const Engine::TransportSettings& settings) {
        return network.CreateTransport(settings);
    };
    backend.Serve();
    StartApplication(contentFolder);
    return process;
}

GameProcess& MatchTest::StartServer(ServerOptions options) {
    // The old server is told to quit but stays in `processes`, so references to it remain valid.
    if (server) Stop(*server);
    // insert leaves existing keys alone, which is how a variable given by the test wins over the
    // one made from `mode`, `map` or the rest.
    options.environment.insert({{"GAME_IS_SERVER", "true"},
                                {"GAME_SERVER_SECRET_KEY", "test-secret"},
                                {"GAME_MODE", options.mode},
                                {"GAME_MAP_NAME", options.map},
                                {"GAME_DIFFICULTY", options.peaceful ? "peaceful" : ""},
                                {"GAME_WARMUP_TIME", std::to_string(options.warmup)}});
    server = &Launch(std::move(options.environment), serverFolder.Path());
    Step(kStartupFrames);
    // A server that quits during start-up ends the wait as well, without a failure here. A test
    // that needs a running one can ask HasExited.
    Require(StepUntil([this] { return server->HasExited() || server->ServerMode(); }), "the server has a match");
    Step(kStartupFrames + 1);
    return *server;
}

GameProcess& MatchTest::LaunchClient() {
    GameProcess& client = Launch();
    Step(kStartupFrames);
    return client;
}

GameProcess& MatchTest::Connect(int userID) {
    GameProcess& client = LaunchClient();
    // Makes the server's runtime current, so that `hosted` is the server's Settings. The call to
    // client.Game() then switches back, and the preferences below are the client's.
    Server();
    const Settings& hosted = Settings::GetInstance();
    GameManager& game = client.Game();
    client.userID = userID;
    game.localUser = std::make_shared<User>();
    game.localUser->user_id = userID;
    game.localUser->name = FakeBackend::NameOf(userID);
    game.localUser->token = FakeBackend::TokenOf(userID);
    // The menu wants a stored login, should the client get there.
    Engine::Preferences::Current().SetString(User::kUserPreference, Engine::ToJson(*game.localUser).Dump());
    Engine::Preferences::Current().SetString(User::kTokenPreference, game.localUser->token);
    game.hostInfo.gamemode = hosted.SrvGameMode;
    game.hostInfo.map = hosted.SrvMapName;
    game.hostInfo.host_port = hosted.SrvPort;
    game.StartClient(false);
    return client;
}

GameProcess& MatchTest::Join(int userID) {
    GameProcess& client = Connect(userID);
    Require(StepUntil([&client] { return bool(client.Player()); }, 30), "the client has a player");
    return client;
}

GameProcess& MatchTest::StartSinglePlayer(const std::string& mode, const std::string& map, std::uint16_t port) {
    GameProcess& client = LaunchClient();
    LaunchOptions::Current().singlePlayerPort = port;
    GameManager& game = client.Game();
    Settings::GetInstance().IsOfflineMode = true;
    game.localUser = Settings::GetInstance().OfflineUser;
    client.userID = game.localUser->user_id;
    game.hostInfo.gamemode = mode;
    game.hostInfo.map = map;
    game.StartSinglePlayer();
    // One process plays both parts, so Server, ServerWorld and BodyOf now look into this client's
    // own server.
    server = &client;
    Require(StepUntil([&client] { return bool(client.Player()); }, 30), "single player has a player");
    return client;
}

void MatchTest::Stop(GameProcess& process) {
    process.Use().Quit();
    // With the quit requested, this runs the quit hooks instead of another frame.
    process.Frame();
}

RawClient& MatchTest::ConnectRaw() {
    Server();
    RawClient& client = rawClients.emplace_back(network.CreateTransport({}), Settings::GetInstance().SrvPort);
    Require(StepUntil([&client] { return client.IsConnected(); }), "the connection is up");
    return client;
}

RawClient& MatchTest::JoinRaw(int userID) {
    RawClient& client = ConnectRaw();
    const auto isAdmitted = [&] {
        // StepUntil asks before each step, so the login is sent again every frame until the server
        // knows the user.
        client.LogIn(FakeBackend::TokenOf(userID));
        return Server().Game().GetUser(userID) != nullptr;
    };
    Require(StepUntil(isAdmitted), "the user is admitted");
    // The result is ignored on purpose: in a mode that does not spawn the user soon, having no
    // body is no failure.
    StepUntil([&] { return bool(BodyOf(userID)); }, kLongestSpawnWait);
    Step();
    return client;
}

void MatchTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Time moves before anyone runs, and by the same amount for clock and network, so all see
        // one moment within a frame. Processes run in order of launch, raw clients after them.
        clock->Advance(kFrameSeconds);
        network.Advance(kFrameSeconds);
        for (GameProcess& process : processes) process.Frame();
        for (RawClient& client : rawClients) client.Update(clock->Monotonic());
    }
    if (server) server->Use();
}

void MatchTest::StepSecondsAtFiftyFrames(double seconds) {
    constexpr double kStepSeconds = 0.02;
    // Rounding keeps an inexact quotient from losing a step; 1 second makes 50 steps.
    for (auto steps = std::lround(seconds / kStepSeconds); steps > 0; --steps) {
        clock->Advance(kStepSeconds);
        network.Advance(kStepSeconds);
        for (GameProcess& process : processes) process.Frame();
        for (RawClient& client : rawClients) client.Update(clock->Monotonic());
    }
    if (server) server->Use();
}

bool MatchTest::StepUntil(const std::function<bool()>& done, double seconds) {
    // `done` is asked before the limit is checked, so a condition that already holds takes no
    // step, and one that comes true in the last step still counts.
    for (const double limit = clock->Monotonic() + seconds; !done(); Step())
        if (clock->Monotonic() >= limit) return false;
    return true;
}

void MatchTest::StepUntilPlaying() {
    Require(StepUntil([this] { return ServerMode().IsMatchPlaying(); }, kLongestWarmup), "the match is playing");
}

GameProcess& MatchTest::Server() {
    if (!server) Engine::Fail("the test has started no server");
    server->Use();
    return *server;
}

WorldServer& MatchTest::ServerWorld() { return ServerMode().ServerWorld(); }

Ref<NetworkedEntityPlayer> MatchTest::BodyOf(int userID) { return ServerWorld().GetPlayerByID(userID); }

}  // namespace Torvane::Testing
