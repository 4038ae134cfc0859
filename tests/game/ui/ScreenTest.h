/*
 * Gives the screen tests a client to operate and a backend whose answers they choose. Start
 * launches the client and the EnterMenu methods go on from there to the main menu; a test that
 * joins a match sets client itself. The helpers that wait step the simulation and leave the client
 * current, so that the screen and singletons such as Settings can be read directly afterwards.
 * Bodies in replies are looked up by path at each request, so a test can change them while the
 * client runs.
 */
#pragma once

#include "engine/content/Preferences.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/User.h"
#include "game/ui/menu/UIInitialization.h"
#include "support/UiDriver.h"
#include "support/game/RefereeTest.h"

namespace Torvane::Testing {

using Engine::Key;
using Engine::Preferences;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One client, operated through its screens, and a backend that knows one account.
class ScreenTest : public RefereeTest {
protected:
    static constexpr std::string_view kAccount = R"({"user_id": 7, "name": "Player7", "token": "token-7"})";

    ScreenTest() {
        replies["/reglog"] = Data(kAccount);
        replies["/me"] = Me("1.0.0");
        replies["/settings/for_device"] = Data(R"({"settings": ""})");
        backend.intercept = [this](const FakeBackend::Request& request, FakeBackend::Reply& reply) {
            // The query is cut off first, so "/me?a=1" finds "/me". A path without an entry keeps
            // the reply the backend has prepared.
            const auto known = replies.find(request.path.substr(0, request.path.find('?')));
            if (known != replies.end()) reply.body = known->second;
        };
    }

    static std::string Data(std::string_view data) { return fmt::format(R"({{"data": {}}})", data); }

    // Doubled braces come out of fmt as single ones. The account is put in as an object under
    // "user", beside the money and the version.
    static std::string Me(std::string_view version) {
        return Data(fmt::format(R"({{"user": {}, "money": "12.50", "version": "{}", "stats": {{"total_scores": 40}}}})",
                                kAccount, version));
    }

    /// Starts the program, again if it is running, with the same files. The backend's name does not resolve.
    void Start(std::string_view language = "English") {
        if (client) Stop(*client);
        // The next launch reads the same folder, so the preferences have to be written before it.
        if (client) Preferences::Current().Save();
        client = &Launch({}, files.Path());
        WaitFor("Button Offline");
        // A language chosen in an earlier start may have been saved, and then the choice need not
        // come up again.
        if (ui.IsShown("UI Lang")) ui.Click(language);
    }

    /// The same, but the name resolves.
    void StartOnline() {
        Start();
        ui.Get<UIInitialization>("Startup").PreAuth(true);
    }

    // Comes before Button Guest; playing offline does without it. A second call would switch both
    // off again.
    void Agree() {
        ui.Click("Toggle Terms Of Use");
        ui.Click("Toggle Privacy Policy");
    }

    void EnterMenuOffline() {
        Start();
        ui.Click("Button Offline");
        WaitFor("Button Play");
    }

    void EnterMenuOnline() {
        StartOnline();
        Agree();
        ui.Click("Button Guest");
        WaitFor("Button Play");
    }

    /// Also gives what has appeared the time to start.
    void WaitFor(std::string_view name, double seconds = 10) {
        // The client is made current at every poll, since stepping may have left another process
        // so.
        const auto shown = [&] { return client->Use(), ui.IsShown(name); };
        if (!StepUntil(shown, seconds)) Engine::Fail("\"{}\" never appeared", name);
        Pass(0.1);
    }

    /// Each in turn, as soon as it shows.
    void Click(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            WaitFor(name);
            ui.Click(name);
        }
        Pass(0.2);
    }

    // Needs client to be set. Afterwards the client is current, whatever was used before.
    void Pass(double seconds) {
        StepSeconds(seconds);
        client->Use();
    }

    static std::vector<std::string> Toasts() { return UiDriver::TextsOf("Item Notification"); }

    /// Each toast shown leaves every object of that name in sight.
    static void ExpectToastsClearOf(std::string_view name) {
        Engine::UISystem::Current().LayOut();
        const auto area = [](const Engine::GameObject& object) {
            return object.GetComponent<Engine::RectTransform>()->ScreenArea();
        };
        const auto toasts = UiDriver::FindAll("Item Notification");
        // Without this the loops would pass when no toast is shown.
        ASSERT_FALSE(toasts.empty());
        for (const auto& toast : toasts)
            for (const auto& object : UiDriver::FindAll(name)) {
                const Engine::Area a = area(*toast), b = area(*object);
                // Two areas are clear of each other if one ends where the other begins, or
                // earlier, on either axis. Touching is allowed: a toast ending at y = 100 does not
                // cover an object starting at 100.
                EXPECT_TRUE(a.max.y <= b.min.y || b.max.y <= a.min.y || a.max.x <= b.min.x || b.max.x <= a.min.x)
                    << "\"" << toast->GetComponent<Engine::Text>()->GetText() << "\" covers " << name;
            }
    }

    // Lasts for the whole test, so a restarted client finds its files, and a test can put some
    // there before Start.
    TempFolder files;
    std::map<std::string, std::string> replies;  ///< Bodies by path.
    // Null until Start or a test sets it.
    GameProcess* client = nullptr;
    // The driver lets a frame pass through this callback, which uses client, so nothing can be
    // operated before a client is set.
    UiDriver ui{[this] { Pass(kFrameSeconds); }};
};

}  // namespace Torvane::Testing
