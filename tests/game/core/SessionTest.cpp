/*
 * Starts and ends whole game processes, as dedicated server, client or single player, and checks
 * what each leaves behind. The fixture launches them in one test program over a simulated network
 * with a fake backend; the tests step them together and read their scenes, logs and exit codes. A
 * server that cannot start exits, while a client that cannot join goes back to the menu, and after
 * single player both sides must be gone.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/Files.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/BuildSettings.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/Proxy.h"
#include "game/network/world/NetworkedObject.h"
#include "support/game/EveryMode.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

class SessionTest : public MatchTest {
protected:
    // The scene alone is not enough: the client's network handler must be gone too, or a new game
    // could start while the old connection still exists.
    bool ReachesMenu(GameProcess& client, double seconds = 1) {
        return StepUntil([&] { return client.SceneName() == "Main Menu" && !client.Game().GetNetworkHandlerClient(); },
                         seconds);
    }
};

TEST_F(SessionTest, AServerTakesItsSettingsFromTheEnvironment) {
    // The mode is given in capitals and the server flag with spaces and a capital, and both must
    // be understood all the same.
    StartServer({.mode = "TDM",
                 .environment = {{"GAME_IS_SERVER", " True "},
                                 {"GAME_VIEW_MODE", "FPP"},
                                 {"GAME_HOST_PORT", "4000"},
                                 {"DEBUG_MODE", "test"}}});
    EXPECT_EQ(Server().SceneName(), "Hangar");
    EXPECT_FALSE(Server().Stats().IsViewModeChangeAllowed());
    EXPECT_EQ(log.Count("Server started, listening on 0.0.0.0:4000"), 1);
    EXPECT_EQ(Settings::GetInstance().DebugMode, "test");
    StepSeconds(2.1);
    EXPECT_EQ(Server().Game().GetNetworkHandlerServer()->GetProxy()->GetTPS(), 60);

    GameManager& game = Server().Game();
    // The empty braces stand for the default comparison, so the modes must be in rising order of
    // sort_number.
    EXPECT_TRUE(std::ranges::is_sorted(game.GetGameModes(), {}, &GameMode::sort_number));
    // Unlike the mode above, a map is looked up by its exact spelling.
    EXPECT_EQ(game.GetMapBySceneName("hangar"), nullptr);
    EXPECT_EQ(game.GetItemByID(254), nullptr);
}

TEST_F(SessionTest, AServerThatCannotStartSaysWhyAndExitsWithOne) {
    const auto squatter = network.CreateTransport({});
    // Holds port 4000 throughout the test, but only the last case asks for it.
    squatter->Listen(Engine::NetworkAddress::AnyIpv4(4000));
    const struct {
        const char *variable, *value, *error;
    } cases[] = {
        {"GAME_IS_SERVER", "yes", "GAME_IS_SERVER"},
        {"GAME_HOST_PORT", "70000", "GAME_HOST_PORT"},
        {"GAME_WARMUP_TIME", "soon", "GAME_WARMUP_TIME"},
        {"GAME_WARMUP_TIME", "9223372036854775807", "but must be a whole number from -9223372036854775808 to 31536000"},
        {"GAME_MODE", "chess", "Failed to get current gamemode"},
        {"GAME_MAP_NAME", "../Init", "Failed to load scene"},
        {"GAME_HOST_PORT", "4000", "Failed to bind to port 0.0.0.0:4000"},
    };
    for (const auto& [variable, value, error] : cases) {
        log.ExpectError(error);
        GameProcess& server = StartServer({.environment = {{variable, value}}});
        EXPECT_TRUE(server.HasExited()) << error;
        EXPECT_EQ(server.Use().ExitCode(), 1) << error;
    }
    // Seven cases give seven lines, so a failed start must not set off further errors. None of
    // these servers may have reported a status to the backend either.
    EXPECT_EQ(log.Lines(Log::Level::Error).size(), std::size(cases)) << "one line each";
    EXPECT_THAT(backend.Statuses(), testing::IsEmpty());
}

TEST_F(SessionTest, QuittingSaves) {
    StartServer({.peaceful = true});
    PlayerListManager::GetInstance().AddToOpList(42);
    Stop(Server());
    // Exit code 0 sets an ordinary stop apart from the failed starts above, which end with 1.
    EXPECT_EQ(Server().Use().ExitCode(), 0);
    EXPECT_THAT(Engine::Files::ReadText(serverFolder / "oplist.txt"), testing::HasSubstr("42"));
}

TEST_F(SessionTest, AMapWithoutSpawnPointsStillLoadsTheAccessListsAndSurvivesAVisitor) {
    log.ExpectError("Spawn point is not set");
    for (const char* mode : {"tdm", "arms_race", "bomb_defuse", "battle_royale", "bhop", "werewolf", "survival"}) {
        SCOPED_TRACE(mode);
        // Written before the launch, so that the server finds the ban when it loads its lists.
        Engine::Files::Write(serverFolder / "banlist.txt", std::string_view("42\n"));
        GameProcess& host = Launch({{"GAME_IS_SERVER", "true"}, {"GAME_MODE", mode}}, serverFolder.Path());
        Engine::Object editor;
        // Clears the tag from every spawn point when the scene loads. The handler has to be in
        // place before the steps that follow, in which the server loads its map.
        Engine::Scenes::Current().sceneLoaded.Subscribe(editor, [](Engine::Scene& scene, Engine::LoadMode) {
            for (const auto& point : Utils::FindObjectsInCurrentSceneWithTag(*scene.Roots().front(), "Respawn"))
                point->SetTag("");
        });
        Step(2);
        ASSERT_TRUE(StepUntil([&] { return bool(host.ServerMode()); }));

        RawClient visitor(network.CreateTransport({}), BuildSettings::kGamePort);
        // The comma updates the visitor at each poll and then asks for its state; without the
        // update it could not make progress with its connection.
        ASSERT_TRUE(StepUntil([&] { return visitor.Update(Time::Real()), visitor.IsConnected(); }));
        visitor.LogIn("token-7");
        StepSeconds(1);
        EXPECT_TRUE(PlayerListManager::GetInstance().IsBanned(42));
        // The visitor connects to the same port in each round, so this server has to go before the
        // next one starts.
        Stop(host);
    }
    // One line for each of the seven modes: the visitor got in everywhere although there was no
    // spawn point.
    EXPECT_EQ(log.Count("Connected player Name"), 7);
}

TEST_F(SessionTest, SinglePlayerHoldsBothSidesApartOnLoopback) {
    GameProcess& game = StartSinglePlayer();
    EXPECT_EQ(Engine::Scenes::Current().Loaded().size(), 2);
    EXPECT_EQ(log.Count("Server started, listening on 127.0.0.1:"), 1);
    // The same user has two bodies, the server's own and the one that the client shows, and their
    // layers keep them apart.
    EXPECT_TRUE(LayerManager::IsServerLayer(BodyOf(game.userID)->GetGameObject().Layer()));
    EXPECT_FALSE(LayerManager::IsServerLayer(game.Player()->GetGameObject().Layer()));
    EXPECT_THAT(backend.requests, testing::IsEmpty());
    EXPECT_EQ(Engine::NavigationWorld::Current().surfaces.size(), 1) << "only the server's copy finds paths";

    Engine::RenderSettings& light = Engine::Graphics::Current().settings;
    // Set to something other than the menu's light, so that finding Sky afterwards proves that the
    // menu has set it.
    light.ambientMode = Engine::AmbientMode::Flat;
    game.Game().Disconnect();
    EXPECT_TRUE(ReachesMenu(game));
    EXPECT_EQ(light.ambientMode, Engine::AmbientMode::Sky) << "the menu is lit by its sky";
    EXPECT_EQ(game.Game().GetUsersCount(), 0);
    EXPECT_FALSE(game.Game().GetNetworkHandlerServer());
}

class SinglePlayerCopiesTest : public SessionTest, public testing::WithParamInterface<ModeOnMap> {};

TEST_P(SinglePlayerCopiesTest, TheServersCopyNeitherShowsNorSoundsAndEachSideSearchesOnlyItsOwn) {
    GameProcess& game = StartSinglePlayer(GetParam().mode, GetParam().map);
    // Firing for a while brings things that appear only during play into the scenes before they
    // are examined.
    game.Input().SetButton("Fire1", true);
    StepSeconds(3);
    game.Input().SetButton("Fire1", false);
    StepSeconds(2);

    const Engine::Scene& server = *game.ServerMode()->GetGameObject().GetScene();
    const Engine::Scene& client = *game.Mode()->GetGameObject().GetScene();
    ASSERT_NE(&server, &client);
    // Goes through the objects of the server's scene: none may have something to draw or to sound,
    // or lie on one of these three client layers.
    server.Visit(true, [](GameObject& object) {
        EXPECT_FALSE(object.GetComponent<Engine::Drawable>() || object.GetComponent<Engine::AudioSource>())
            << object.Path();
        const int layer = object.Layer();
        EXPECT_FALSE(layer == LayerManager::PlayerLayerClient || layer == LayerManager::PostProcessingLayer ||
                     layer == LayerManager::ItemLayer)
            << object.Path();
    });
    // Guards the check above, which would also pass if nothing were drawn on either side.
    EXPECT_THAT(client.FindAll<Engine::Drawable>(), testing::Not(testing::IsEmpty()));

    for (const Engine::Scene* scene : {&server, &client}) {
        // The searches start from the mode's object in each scene. Both scenes hold the same kinds
        // of object, so a search that strayed would find one from the other side, which the
        // comparisons of scenes would show.
        const GameObject& mode = (scene == &server ? game.ServerMode() : game.Mode())->GetGameObject();
        const auto entities = Utils::FindObjectsOfTypeInScene<NetworkedObject>(mode);
        EXPECT_THAT(entities, testing::Not(testing::IsEmpty()));
        for (const auto& entity : entities) EXPECT_EQ(&*entity->GetGameObject().GetScene(), scene);
        for (const auto& point : Utils::FindObjectsInCurrentSceneWithTag(mode, "Respawn"))
            EXPECT_EQ(&*point->GetScene(), scene);
        EXPECT_EQ(&*Utils::FindFirstObjectByTypeInScene<GameModeBase>(mode)->GetGameObject().GetScene(), scene);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SinglePlayerCopiesTest, testing::ValuesIn(kEveryMode), ModeName);

TEST_F(SessionTest, SinglePlayerMovesAsideWhenAnotherGameHoldsTheUsualPort) {
    const auto squatter = network.CreateTransport({});
    squatter->Listen(Engine::NetworkAddress::Loopback(BuildSettings::kGamePort));
    StartSinglePlayer("tdm", "Hangar", BuildSettings::kGamePort);
    // The usual port is taken, so the server must have settled on another and have written it to
    // the settings, and it must have started only once.
    EXPECT_NE(Settings::GetInstance().SrvPort, BuildSettings::kGamePort);
    EXPECT_EQ(log.Count("Server started, listening on 127.0.0.1:"), 1);
}

TEST_F(SessionTest, AClientThatLosesItsServerCanStartSinglePlayerNext) {
    StartServer({.peaceful = true});
    GameProcess& client = Join(7);
    Stop(Server());
    // Nothing tells the client that the server has stopped, so it takes until the timeout for it
    // to leave; the limit leaves room for that.
    ASSERT_TRUE(ReachesMenu(client, 5.5));
    EXPECT_EQ(log.Count("Client got disconnected from server. Reason: Timeout"), 1);

    Step();
    client.Input().Tap(Engine::Key::F4);
    EXPECT_TRUE(StepUntil([&] { return bool(client.Player()); }));
    EXPECT_TRUE(client.ServerMode());
}

TEST_F(SessionTest, SinglePlayerStartedBeforeAnyLoginPlaysAsTheOfflineUser) {
    GameProcess& game = Launch();
    Step(3);
    // Makes sure that nobody is logged in yet, since otherwise the offline user would not be put
    // to the test.
    ASSERT_FALSE(game.Game().localUser);
    game.Input().Tap(Engine::Key::F4);
    ASSERT_TRUE(StepUntil([&] { return bool(game.Player()); }, 30));
    // Longer than the server waits for a login, so a player whom it had not accepted would have
    // been dropped by now.
    StepSeconds(12);
    EXPECT_TRUE(game.Player()) << "still in the match once the server has stopped waiting for logins";
    EXPECT_EQ(log.Count("Client got disconnected from server"), 0);
}

TEST_F(SessionTest, AClientThatCannotJoinReturnsToTheMenu) {
    StartServer({.peaceful = true});
    GameProcess& client = Join(7);
    const GameServerDetails good = client.Game().hostInfo;
    // Takes a pointer to a member, so one lambda can spoil any text field of the host's details.
    // It starts from the good copy each time, which leaves exactly one field wrong per attempt.
    const auto tryToJoin = [&](std::string GameServerDetails::* field, const char* value) {
        client.Game().Disconnect();
        ASSERT_TRUE(ReachesMenu(client));
        client.Game().hostInfo = good;
        client.Game().hostInfo.*field = value;
        client.Game().StartClient(false);
        Step(3);
        EXPECT_TRUE(ReachesMenu(client, 6)) << value;
    };
    log.ExpectError("Failed to load scene");
    tryToJoin(&GameServerDetails::map, "../../etc/passwd");
    log.ExpectError("Failed to get current gamemode");
    tryToJoin(&GameServerDetails::gamemode, "chess");
    tryToJoin(&GameServerDetails::host_address, "example.org");
    // The same kinds of error that end a server must leave the client running.
    EXPECT_FALSE(client.HasExited());
}

}  // namespace
}  // namespace Torvane::Testing
