/*
 * Takes the startup screen through its paths to the menu: choosing a language, playing offline,
 * logging in by mailed code or as a guest, and passing with a stored login. A test may call
 * `Start` or `StartOnline` several times, and what one run stored, such as the language or the
 * login, decides what the next one shows. The version comparison is tested by itself, without a
 * screen.
 */
#include "ScreenTest.h"

namespace Torvane::Testing {
namespace {

using StartupScreenTest = ScreenTest;

TEST(VersionTest, ComparesNumberByNumber) {
    // 1.10.0 beats 1.9.5 because 10 is greater than 9, although it would sort lower as text. With
    // equal leading numbers the longer version is newer, and an offer of "2", "2.x" or nothing is
    // never newer.
    const std::tuple<const char*, const char*, bool> cases[]{
        {"1.10.0", "1.9.5", true}, {"1.2.0", "1.2", true}, {"1.2", "1.2.0", false}, {"1.0.0", "1.0.0", false},
        {"2", "1.0", false},       {"2.x", "1.0", false},  {"", "1.0", false},
    };
    for (const auto& [offered, own, newer] : cases) {
        EXPECT_EQ(UIInitialization::IsNewerVersion(offered, own), newer) << offered << " against " << own;
    }
}

TEST_F(StartupScreenTest, AsksForTheLanguageOnceUntilAFactoryReset) {
    Start("Deutsch");
    EXPECT_THAT(Toasts(), ElementsAre("OFFLINE MODE"));
    EXPECT_FALSE(ui.IsShown("Button Login"));
    EXPECT_TRUE(Settings::GetInstance().IsFirstLaunch);

    // The language passed here must have no effect, since the first run already stored German.
    // Only after the reset below does the same call give English.
    Start("English");
    EXPECT_EQ(ui.TextOf("Button Offline"), "Offline spielen");
    EXPECT_FALSE(Settings::GetInstance().IsFirstLaunch);

    ui.Click("Button Reset Settings");
    ui.Click("Btn_Ok");
    EXPECT_TRUE(client->HasExited());
    Start("English");
    EXPECT_EQ(ui.TextOf("Button Offline"), "Play offline");
}

TEST_F(StartupScreenTest, EscapeLeavesTheLanguageChooserAndKeepsTheLanguage) {
    Start("Deutsch");
    for (int time = 0; time < 2; ++time) {
        ui.Click("Button Language");
        ASSERT_TRUE(ui.IsShown("UI Lang"));
        EXPECT_EQ(ui.FindAll("UI Lang/Türk").size(), 1) << "once, however often it is opened";
        ui.Tap(Key::Escape);
        EXPECT_FALSE(ui.IsShown("UI Lang"));
    }
    EXPECT_EQ(ui.TextOf("Button Offline"), "Offline spielen");
}

TEST_F(StartupScreenTest, WarnsOfAPingAbove80) {
    Start();
    // Handing in the ping directly tests the limit exactly: 80 is still fine, 81 warns. The lower
    // value goes first, as the check that no dialog is shown has to run before one opens.
    ui.Get<UIInitialization>("Startup").PingFinished(80);
    EXPECT_EQ(Toasts().back(), "Connected. Ping: 80");
    EXPECT_FALSE(ui.IsShown("Confirm"));
    ui.Get<UIInitialization>("Startup").PingFinished(81);
    EXPECT_EQ(Toasts().back(), "Connected. Ping: <color=red>81</color>");
    EXPECT_EQ(ui.TextOf("Text Action Title"), "WARNING");
}

TEST_F(StartupScreenTest, LogsInByMailedCodeAfterConsent) {
    StartOnline();
    ui.Click("Button Guest");
    EXPECT_THAT(Toasts().back(), HasSubstr("terms of use"));
    for (const char* button : {"Button Guest", "Button Language", "Button Reset Settings", "Button Reset Assets"})
        ExpectToastsClearOf(button);
    Agree();
    ui.Click("Button Login");
    ui.Click("Button Login");
    EXPECT_EQ(Toasts().back(), "Enter your e-mail address");
    ui.Fill("InputField Login", "ann");
    ui.Tap(Key::Enter);
    EXPECT_THAT(Toasts().back(), HasSubstr("not valid"));
    // The missing consent, the empty field and the malformed address must all be caught before
    // anything is sent.
    EXPECT_THAT(backend.requests, IsEmpty());

    ui.Fill("InputField Login", "ann@example.com");
    ui.Tap(Key::Enter);
    WaitFor("InputField Password");
    // `Type` names no field, so the password field must have the focus by itself once it appears.
    ui.Type("123456");
    ui.Tap(Key::Enter);
    WaitFor("Button Play");
    const Json sent = backend.RequestsTo("/reglog").back().body;
    EXPECT_EQ(sent["email"], "ann@example.com");
    EXPECT_EQ(sent["code"], "123456");
}

TEST_F(StartupScreenTest, AStoredLoginPassesUnlessItIsRefusedOrTheGameIsOld) {
    EnterMenuOnline();
    StartOnline();
    WaitFor("Button Play");

    // The answer to `/me` is replaced before each start that should see it. A version above the
    // game's own 1.0.0 leads to the update notice, an error back to the login buttons.
    replies["/me"] = Me("1.0.1");
    StartOnline();
    WaitFor("UI Version");
    EXPECT_EQ(ui.TextOf("Text Update"), "Your version is 1.0.0 latest 1.0.1<br>Please update app");

    replies["/me"] = R"({"error": "expired"})";
    StartOnline();
    WaitFor("Button Guest");
    // Without this the error set above would still answer `/me` during the guest login.
    replies["/me"] = Me("1.0.0");
    Agree();
    ui.Click("Button Guest");
    WaitFor("Button Play");
    EXPECT_EQ(backend.RequestsTo("/reglog").back().body["name"], "Player7") << "the same guest again";
}

}  // namespace
}  // namespace Torvane::Testing
