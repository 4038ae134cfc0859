/*
 * Draws the client in a real window on a private X server and plays it with that server's keyboard
 * and mouse, from the first start to a second match. The display has to exist before the window
 * and outlive it, which the order of the fixture's bases sees to. Input is sent by an outside
 * tool, and frames are pumped until the game has received it. Outcomes are checked on the screen
 * and in the server's own entities. The last tests start the client as a separate program and look
 * at its output, exit code and stored files.
 */
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>

#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"
#include "engine/ui/Image.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "game/presentation/CameraController.h"
#include "support/Program.h"
#include "support/UiDriver.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using Engine::Key;

/// The smallest window, because every frame is really drawn, perhaps in software.
constexpr int kWidth = 640, kHeight = 360;
constexpr float kRenderScale = 0.25f;

/// An X server of the test's own, which is this process's display for as long as it lives.
class VirtualDisplay {
public:
    // The shell prints its own process number and then becomes Xvfb through exec, so the number
    // stays right for the later kill. Xvfb adds its display number to the same pipe once it is
    // ready.
    VirtualDisplay() {
        // Without key repeat (-r), however long a busy machine takes to release a key.
        const std::string command =
            fmt::format("echo $$; exec Xvfb -displayfd 1 -noreset -r -nolisten tcp -screen 0 {}x{}x24 2>/dev/null",
                        kWidth, kHeight);
        server = popen(command.c_str(), "r");
        int number = 0;
        // Reading blocks until both numbers are there, so a finished constructor means a display
        // that takes connections. If Xvfb ends early, the pipe closes and fewer than two are read.
        if (!server || std::fscanf(server, "%d %d", &pid, &number) != 2) Engine::Fail("Xvfb did not start");
        setenv("DISPLAY", fmt::format(":{}", number).c_str(), 1);
        // Otherwise a window could open on the desktop of whoever runs the test.
        unsetenv("WAYLAND_DISPLAY");
    }
    ~VirtualDisplay() {
        unsetenv("DISPLAY");
        // The signal has to come before pclose, which waits for the process to end.
        kill(pid, SIGTERM);
        pclose(server);
    }

private:
    FILE* server = nullptr;
    pid_t pid = 0;
};

/// Works the X server's own keyboard and mouse, so that every event comes in through the window.
class RealHands final : public UiDriver {
public:
    /// `pump` runs a frame in which no time passes.
    RealHands(std::function<void()> step, std::function<void()> pump)
        : UiDriver(std::move(step)), pump(std::move(pump)) {}

    // Letters are worked out from their place in the enum: Key::A is 0 and gives 'a', and Key::W
    // is 22 and gives 'w'. A key beyond Z has to be in the table, or `at` throws.
    void SetKey(Key key, bool down) override {
        const std::map<Key, std::string> named{
            {Key::Escape, "Escape"}, {Key::Enter, "Return"}, {Key::Tab, "Tab"}, {Key::Slash, "slash"}};
        // X counts the left button as 1 and the right one as 3. Any mouse button but the left is
        // sent as the right.
        if (Engine::IsMouseButton(key))
            return Send(fmt::format("mouse{} {}", down ? "down" : "up", key == Key::MouseLeft ? 1 : 3));
        const std::string letter(1, static_cast<char>('a' + static_cast<int>(key)));
        Send(fmt::format("key{} {}", down ? "down" : "up", key <= Key::Z ? letter : named.at(key)));
    }
    void SetPointer(Vector2 pixel) override { Send(fmt::format("mousemove {:.0f} {:.0f}", pixel.x, pixel.y)); }
    void SendText(std::string text) override { Send(fmt::format("type '{}'", text)); }

private:
    /// Events arrive in order, so once the game has seen a spare key that follows them, it has seen them all.
    void Send(const std::string& action) {
        // Prior is X's name for Page Up. The tests must not use that key for anything else, since
        // its release marks the end of the action.
        if (std::system(fmt::format("xdotool {} && xdotool key Prior", action).c_str()) != 0)
            Engine::Fail("xdotool failed");
        // Pumps a frame before each look, because the window reads its events nowhere else while
        // the test waits here.
        const auto arrived = [this] { return pump(), Engine::Input::Current().KeyUp(Key::PageUp); };
        if (!Eventually(arrived)) Engine::Fail("the window never heard \"{}\"", action);
    }

    std::function<void()> pump;
};

// The display is the first base, so it is made before the rest of the fixture and taken down after
// it.
class WindowTest : private VirtualDisplay, public MatchTest {
protected:
    // The client in `game` is already launched here, as members are made before this body runs.
    // The pointer comes last because moving it waits for the window to answer.
    WindowTest() {
        Engine::OpenWindow({.title = "Torvane", .width = kWidth, .height = kHeight});
        Settings::GetInstance().RenderScale = kRenderScale;
        Settings::GetInstance().ApplyGraphics();
        ui.SetPointer({kWidth / 2, kHeight / 2});
    }

    // Three more frames follow the awaited moment, so that the screen has caught up before the
    // caller acts on it.
    void Await(std::string_view what, const std::function<bool()>& done, double seconds = 30) {
        if (!StepUntil(done, seconds)) Engine::Fail("timed out waiting for {}", what);
        Step(3);
    }
    void AwaitShown(std::string_view name) {
        Await(name, [&] { return ui.IsShown(name); });
    }

    void Say(std::string text) {
        ui.Tap(Key::T);
        ui.Type(std::move(text));
        ui.Tap(Key::Enter);
    }

    /// The server's entities.
    Ref<NetworkedEntityHumanoid> OwnBody() { return game.ServerMode()->FindBody(*OwnRecord()); }
    // Looked up afresh on each call, so it also fits the second match, which has records of its
    // own.
    std::shared_ptr<PlayerInfo> OwnRecord() {
        return game.ServerMode()->GetMatchStats().GetPlayerInfoByUserID(Settings::GetInstance().OfflineUser->user_id);
    }
    // Takes the first player of the other team, so that team must not be empty.
    Ref<NetworkedEntityHumanoid> AnEnemy() {
        const TeamInfo* enemies =
            game.ServerMode()->GetMatchStats().GetOppositeTeam(OwnRecord()->GetTeamInfo()->teamName);
        return game.ServerMode()->FindBody(*enemies->playersInfo.front());
    }

    void GoFromFirstStartToTheMenu() {
        AwaitShown("English");
        ui.Click("English");
        AwaitShown("Button Offline");
        ui.Click("Button Offline");
        AwaitShown("Button Play");
        ui.Click("Button Game Mode");
        ui.Click("Game Mode Item tdm/Hangar");
        ui.Click("Button Apply");
    }

    void StartMatch() {
        ui.Click("Button Play");
        // A body alone is not enough: the display of the ammunition shows that the match's screen
        // is up as well.
        Await("a player", [&] { return bool(game.Player()); });
        AwaitShown("Text Ammo");
    }

    void WalkAndBuyAGun() {
        const Vector3 start = OwnBody()->GetPos();
        ui.SetKey(Key::W, true);
        // Measured on the server's body, so the key has to have made its way from the window
        // through the client to the server.
        Await("the walk", [&] { return Distance(OwnBody()->GetPos(), start) > 0.5f; });
        ui.SetKey(Key::W, false);
        ui.Tap(Key::B);
        ui.Click("Game Market/Carbine");
        Await("the gun", [&] { return ui.IsShown("Text Weapon") && ui.TextOf("Text Weapon") == "Carbine"; });
    }

    void ShootABot() {
        // The apron's centre line is clear of cover.
        const Ref<NetworkedEntityHumanoid> enemy = AnEnemy();
        // Both are moved on the server, five units apart along x.
        OwnBody()->NextPosition({-8, 0.1f, 0}, {});
        enemy->NextPosition({-3, 0.1f, 0}, {});
        ui.Tap(Key::MouseRight);
        const auto aim = [&] {
            // The enemy's body may go away once it is hit, and then the view is left where it is.
            if (enemy) game.LookAt(enemy->GetPos() + Vector3(0, 1.2f, 0));
        };
        // The condition is always false, so this runs for the full half second and keeps the aim
        // on the enemy while the sights come up.
        StepUntil([&] { return aim(), false; }, 0.5);
        EXPECT_FALSE(ui.IsShown("Crosshair"));

        ui.SetKey(Key::MouseLeft, true);
        // Aims again in each step, because the enemy may move while the trigger is held.
        Await("the kill", [&] { return aim(), ui.IsShown("Item Killchat"); });
        EXPECT_TRUE(ui.Get<Engine::Image>("Hitmarker").IsEnabled());
        EXPECT_EQ(ui.TextOf("Text Attacker"), "OfflineUser");
        ui.SetKey(Key::MouseLeft, false);
    }

    void ChatAndOpenTheWindows() {
        Say("good game");
        AwaitShown("Item Chat");
        EXPECT_EQ(ui.TextOf("Item Chat"), "OfflineUser: good game");
        ui.Tap(Key::Tab);
        EXPECT_THAT(ui.TextsOf("Text Player"), testing::Contains("OfflineUser (322)"));
        // The second Tab puts the score table away again, and the pop-up that Escape brings is
        // closed by its button. The pointer is locked at the end only if no window still holds it.
        ui.Tap(Key::Tab);
        ui.Tap(Key::Escape);
        ui.Click("Btn_ClosePopup2");
        EXPECT_TRUE(game.Input().IsPointerLocked());
    }

    void DieAndSpectate() {
        Say("/kill");
        Await("death", [&] { return !game.Player(); });
        // Both are asked in the same frame: a bot is being followed and the player has not come
        // back to life. A return before the camera moved would not count.
        Await("somebody else's view", [&] {
            const auto followed = CameraController::GetInstance()->GetTarget();
            return followed.As<NetworkedEntityBot>() && !game.Player();
        });
    }

    /// Lets the clock run a second a frame.
    void FinishTheMatch() {
        // The limit is well above the usual 30, as the whole rest of the match has to pass here.
        Await("the menu", [&] { return clock->Advance(1), ui.IsShown("Button Play"); }, 600);
    }

    // Declared before `ui`, whose pump runs this client's frames.
    GameProcess& game = Launch();
    RealHands ui{[this] { Step(); }, [this] { game.Frame(); }};
};

TEST_F(WindowTest, APersonPlaysAMatchFromTheFirstStartAndThenAnother) {
    GoFromFirstStartToTheMenu();
    // Set before the match starts, so that its server is made with it.
    Settings::GetInstance().SrvDifficulty = "peaceful";
    StartMatch();
    // The warm-up is hurried along by an extra tenth of a second a frame. The player must also
    // have a body, since the next step walks with it.
    Await("the warm-up's end",
          [&] { return clock->Advance(0.1), game.ServerMode()->IsMatchPlaying() && game.Player(); });
    StepSeconds(0.5);
    WalkAndBuyAGun();
    ShootABot();
    ChatAndOpenTheWindows();
    DieAndSpectate();
    FinishTheMatch();
    // The second start shows that the first match left nothing behind that stops another in the
    // same process.
    StartMatch();
    // Single player reports to nobody, so it does not miss a key to report with.
    EXPECT_THAT(log.Lines(Engine::Log::Level::Warning), testing::IsEmpty());
}

TEST(ClientStartTest, WithoutADisplayOrAWorkingDriverSaysSoInOneLine) {
    const auto expectOneLine = [](std::vector<std::string> environment, std::string_view says) {
        Program client("torvane", std::move(environment));
        EXPECT_EQ(client.Finish(), 1) << says;
        const std::string output = client.Output();
        EXPECT_THAT(output, testing::HasSubstr(says));
        // The count of line ends catches any further output, such as a second message about the
        // same failure.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    };
    // Has to come before the display below is made, or there would be one to find.
    expectOneLine({}, "there is no display");
    const VirtualDisplay display;
    // There is a display this time, but the driver folder does not exist, so the failure has to
    // come from the graphics.
    expectOneLine({fmt::format("DISPLAY={}", std::getenv("DISPLAY")), "LIBGL_ALWAYS_SOFTWARE=1",
                   "LIBGL_DRIVERS_PATH=/nonexistent"},
                  "neither OpenGL 3.3 nor OpenGL ES 3.0 is available");
}

// Started from a folder of its own, the installed client finds its content where the installation put it, shows the
// first start's choice of language, and on SIGTERM stores what it has seen and ends.
TEST(ClientStartTest, TheInstalledClientRunsFromAnywhereAndClosesCleanly) {
    const TempFolder prefix;
    Program install(TORVANE_CMAKE, {}, {"--install", TORVANE_BUILD_FOLDER, "--prefix", prefix.Path()});
    ASSERT_EQ(install.Finish(), 0) << install.Output();

    const VirtualDisplay display;
    Program client(prefix / "bin/torvane",
                   {fmt::format("DISPLAY={}", std::getenv("DISPLAY")), "LIBGL_ALWAYS_SOFTWARE=1"});
    client.AwaitOutput("In-App Purchasing successfully initialized");
    EXPECT_TRUE(Eventually([] {
        // The tool's exit code is 0 once it finds a visible window of exactly this title, and the
        // search is repeated until then.
        return std::system("xdotool search --onlyvisible --name '^Torvane$' >/dev/null") == 0;
    })) << "no window";
    EXPECT_EQ(client.Finish(SIGTERM), 0);

    const std::string output = client.Output();
    // The pattern wants a number that does not begin with 0, so a content folder that was found
    // but gave no items fails here.
    EXPECT_THAT(output, testing::ContainsRegex("Registered [1-9][0-9]* definitions from Items/"));
    EXPECT_THAT(output, testing::HasSubstr("Total download size: 0 MB")) << "every pack is installed";
    EXPECT_THAT(output, testing::Not(testing::HasSubstr(" error "))) << output;
    // Read after the program has ended, since it stores its preferences on the way out. A missing
    // entry counts as 0 and fails.
    const auto preferences = Engine::Json::Parse(Engine::Files::ReadText(client.home / "torvane/preferences.json"));
    EXPECT_EQ(preferences[PreferenceKeys::kLanguageChooserShown].Or(0), 1);
}

}  // namespace
}  // namespace Torvane::Testing
