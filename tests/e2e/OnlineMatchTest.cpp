/*
 * Plays a whole online match between two clients in this process, against a backend process and
 * the server it launches, all from a temporary installation with shortened rules. Each step runs
 * one frame of the running clients and then gives the seat back to the one whose screen is being
 * worked. Everything that waits is built on that step, so the clients stand still whenever the
 * test is not waiting. What happened is read from the clients' own worlds, from the server's log
 * and from the match history on screen.
 */
#include <csignal>
#include <filesystem>
#include <list>
#include <thread>

#include "e2e/RunningBackend.h"
#include "game/Application.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/World.h"
#include "game/online/User.h"
#include "support/UiDriver.h"
#include "support/game/GameProcess.h"

namespace Torvane::Testing {
namespace {

namespace Files = Engine::Files;
using testing::HasSubstr;

// Counted afresh for each wait, on the real clock.
constexpr double kPatienceSeconds = 180;

/// Copies the programs and the content into `folder`, and turns team deathmatch there into a duel to two kills, with
/// the two spawn points in plain sight of each other.
void InstallDuel(const TempFolder& folder) {
    for (const std::string name : {"torvane", "torvane-backend", "content"})
        std::filesystem::copy(Files::ExecutableFolder() + "/" + name, folder / name,
                              std::filesystem::copy_options::recursive);

    const Engine::Runtime runtime;
    Engine::ContentLibrary& content = Engine::ContentLibrary::Current();
    content.Mount();
    Json manifest = Json::Parse(Files::ReadText(folder / "content/manifest.json"));
    // Writes the edited asset as a new file and points its key in the manifest at it. The manifest
    // changes in memory alone until the last line of the function, so that line has to follow both
    // edits.
    const auto change = [&](const char* key, const std::string& file, auto edit) {
        Json json = content.ReadJson(key);
        edit(json);
        Files::Write(folder / ("content/" + file), json.Dump());
        manifest.Edit("files").Set(key, file);
    };
    change("Prefabs/Modes/TeamDeathmatch", "Duel.json", [](Json& mode) {
        const Json rules = Json::Parse(
            R"({"targetScore": 2, "teamPlayersCount": 1, "warmupTime": 1, "matchTime": 900, "disconnectTime": 1, "startingGuns": [50]})");
        // Sets these fields in the first component and leaves its others as they were.
        for (const auto& [name, value] : rules.Members()) mode.Edit("components").EditItems()[0].Set(name, value);
    });
    change("Scene Hangar", "Range.json", [](Json& scene) {
        for (Json& object : scene.Edit("children").EditItems()) {
            // A respawn point with "red" in its name goes to x = -8 and the others go to x = -3,
            // which puts the teams five units apart.
            const bool isRed = Strings::Contains(object["name"].Or(""), "red");
            if (object["tag"] == "Respawn") object.Set("position", Json::Array({isRed ? -8 : -3, 0.1, 0}));
        }
    });
    Files::Write(folder / "content/manifest.json", manifest.Dump());
}

/// The backend and the server that it launches are processes of their own. The clients run here, so that the test sees
/// what they see, but on the real clock, over real sockets, and worked through their screens and controls.
class OnlineMatchTest : public testing::Test {
protected:
    // The duel has to be installed before the backend starts, because the backend is run from that
    // folder.
    OnlineMatchTest() {
        InstallDuel(installation);
        backend.Start(Json::Parse(R"({"launcher": {"environment": {"GAME_DIFFICULTY": "peaceful"}}})"),
                      installation / "torvane-backend");
    }

    // The new client takes the seat, so the clicks that follow go to its screen. Passing the
    // folder of an earlier client gives the new one whatever that client stored there.
    GameProcess& StartClient(const TempFolder& files) {
        GameProcess& client = processes.emplace_back(clock, processes.size() + 1, Environment{}, files.Path());
        // Set before the application starts, so that the client knows this backend from its first
        // frame.
        Settings::GetInstance().BackendURL = backend.url;
        StartApplication(Engine::ContentLibrary::DefaultFolder());
        running.push_back(seat = &client);
        return client;
    }

    // Running the other clients' frames makes them current in turn, so the seat's client is put
    // back in use at the end. Without that, `ui` and the settings could belong to whichever client
    // ran last.
    void Step() {
        for (GameProcess* client : running) client->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        seat->Use();
    }

    void SitAt(GameProcess& client) { (seat = &client)->Use(); }

    void Await(std::string_view what, const std::function<bool()>& done) {
        // The loop's condition takes a step before it asks, so at least one frame runs even if
        // `done` already holds. The deadline is looked at after a failed check, and the server's
        // log goes into the failure message.
        for (const double deadline = clock->Monotonic() + kPatienceSeconds; Step(), !done();)
            if (clock->Monotonic() > deadline) Engine::Fail("timed out waiting for {}\n{}", what, ServerLog());
    }

    // Waits for each name in turn, so one list can lead through several screens. The two extra
    // steps give a screen that has just appeared time for its warning to show before the click.
    void Click(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            Await(name, [&] { return ui.IsShown(name); });
            Step();
            Step();
            if (ui.IsShown("Confirm")) ui.Tap(Engine::Key::Enter);  // A busy machine gets the warning of a high ping.
            ui.Click(name);
        }
    }

    void ChooseOnlinePlay() {
        Click({"Button Game Mode", "Toggle Single Player", "Game Mode Item tdm/Hangar", "Button Apply"});
        // Kept for later, since the records in a match are looked up by this number.
        seat->userID = seat->Game().localUser->user_id;
    }

    /// Like Await, while everybody who is in the menu presses Play. So it does no harm if a machine is so busy that
    /// the server drops a client.
    void PlayUntil(std::string_view what, const std::function<bool()>& done) {
        // Pressing Play moves the seat from client to client, so it may end at another one than
        // before. Callers that go on to use `ui` sit down again first.
        Await(what, [&] {
            if (done()) return true;
            for (GameProcess* client : running) {
                SitAt(*client);
                Settings::GetInstance().IsSinglePlayer = false;  // The start-up screen loads the stored choice.
                // A client with a network handler, or whose button reads anything but PLAY, is
                // already on its way and is left alone.
                const bool isIdle = !client->Game().GetNetworkHandlerClient() && ui.IsShown("Text Play") &&
                                    ui.TextOf("Text Play") == "PLAY";
                if (isIdle) ui.Click("Button Play");
            }
            return false;
        });
    }

    // Null while the viewer is in no match, as well as when the match does not know the user.
    static std::shared_ptr<PlayerInfo> RecordOf(int userID, GameProcess& viewer) {
        return viewer.Mode() ? viewer.Stats().GetPlayerInfoByUserID(userID) : nullptr;
    }

    /// The other's body in the viewer's world, while both have one.
    static Ref<NetworkedObject> Sight(GameProcess& viewer, int otherID) {
        const auto record = RecordOf(otherID, viewer);
        return record && viewer.Player() ? viewer.GetWorld().GetNetworkedObject(record->networkID) : nullptr;
    }

    static int Kills(GameProcess& client) {
        const auto record = RecordOf(client.userID, client);
        return record ? record->kills : 0;
    }

    // Aims even when `fire` is false, so the shooter is on target when its turn comes. Without a
    // target the button is released. The aim is 1.2 units above the target's position, and has to
    // be renewed in each step because both may move.
    static void Shoot(GameProcess& shooter, int targetID, bool fire) {
        const Ref<NetworkedObject> target = Sight(shooter, targetID);
        if (target) shooter.LookAt(target->GetPos() + Vector3(0, 1.2f, 0));
        shooter.Input().SetButton("Fire1", fire && target);
    }

    // Empty until the server has written its log, so a search in it is simply false until then.
    std::string ServerLog() const {
        const std::string path = backend.data / "servers/match-1/server.log";
        return Files::Exists(path) ? Files::ReadText(path) : "";
    }

    // Members are destroyed in reverse order: the clients go first, then the backend, and then the
    // folders they run from.
    LogWatcher log;
    TempFolder installation, annsFiles, bensFiles;
    RunningBackend backend;
    std::shared_ptr<Engine::Clock> clock = std::make_shared<Engine::SystemClock>();
    // A list, because `running`, `seat` and the tests hold pointers and references into it, which
    // must survive the start of another client.
    std::list<GameProcess> processes;
    std::vector<GameProcess*> running;
    GameProcess* seat = nullptr;  ///< Whose screen `ui` works.
    UiDriver ui{[this] { Step(); }};
};

TEST_F(OnlineMatchTest, TwoPlayersAreMatchedFightAndFindTheMatchInTheirHistories) {
    GameProcess& ann = StartClient(annsFiles);
    Click({"English", "Toggle Terms Of Use", "Toggle Privacy Policy", "Button Guest"});
    ChooseOnlinePlay();

    GameProcess& firstBen = StartClient(bensFiles);
    Click({"English", "Toggle Terms Of Use", "Toggle Privacy Policy", "Button Login"});
    ui.Fill("InputField Login", "ben@example.org");
    Click({"Button Login", "InputField Password"});
    ui.Type(backend.MailedCode("ben@example.org"));
    Click({"Button Login"});
    ChooseOnlinePlay();
    // Both numbers are copied now, since Ben's second client below has to be given his.
    const int annID = ann.userID, benID = firstBen.userID;
    PlayUntil("their meeting", [&] { return Sight(ann, benID) && Sight(firstBen, annID); });

    // A client that is never stepped again says no more than a killed one.
    std::erase(running, &firstBen);
    SitAt(ann);
    // RecordOf is also null when Ann herself is out of the match, so her own body is required too.
    // Otherwise her being dropped would pass for Ben's leaving.
    PlayUntil("the server to miss Ben", [&] { return ann.Player() && !RecordOf(benID, ann); });
    GameProcess& ben = StartClient(bensFiles);
    // This client skips ChooseOnlinePlay, which is where the number is set otherwise. His login
    // and his choice come from the files of the first client.
    ben.userID = benID;
    Await("the stored login", [&] { return ui.IsShown("Button Play"); });

    PlayUntil("the match's end", [&] {
        // Ann fires while she has no kill. At one she holds her fire and Ben begins, so both get
        // their turn.
        Shoot(ann, benID, Kills(ann) == 0);
        Shoot(ben, annID, Kills(ann) > 0);
        return Strings::Contains(ServerLog(), "The match was over");
    });
    for (GameProcess* client : running) {
        SitAt(*client);
        // The last call to Shoot may have left the button held down.
        client->Input().SetButton("Fire1", false);
        Click({"Btn_Matches", "Item Match Slot"});
        EXPECT_THAT(ui.TextsOf("Text Player"), testing::UnorderedElementsAre(HasSubstr(fmt::format("({})", annID)),
                                                                             HasSubstr(fmt::format("({})", benID))));
    }
    EXPECT_THAT(ServerLog(), testing::Not(HasSubstr(" error ")));
    EXPECT_EQ(backend.process->Finish(SIGTERM), 0);
    EXPECT_THAT(backend.process->Output(), testing::Not(HasSubstr(" error ")));
}

}  // namespace
}  // namespace Torvane::Testing
