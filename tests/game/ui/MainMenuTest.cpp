/*
 * Drives the main menu as a player would and checks what it shows, saves and asks of the backend.
 * A test puts bodies into replies, enters the menu offline or online, clicks widgets by name and
 * lets time run with Pass or WaitFor. The results are read from texts on screen, from Settings,
 * from the client's hostInfo or from the requests the backend recorded. Replies can be changed
 * halfway through a test, which is how a search becomes ready or an account is refused. The last
 * two tests look at the content itself and go through the whole list of languages.
 */
#include "ScreenTest.h"
#include "engine/content/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ui/Widgets.h"

namespace Torvane::Testing {
namespace {

class MainMenuTest : public ScreenTest {
protected:
    // Leaves single player off once the menu is up, so that Button Play searches through
    // /get_server_details.
    void EnterMenuForMatchmaking() {
        EnterMenuOnline();
        Settings::GetInstance().IsSinglePlayer = false;
    }

    // With "init" the menu goes on searching, with "started" it joins the address given. Unlike
    // the other replies, this body is not wrapped by Data.
    void AnswerSearchWith(std::string_view status) {
        replies["/get_server_details"] = fmt::format(
            R"({{"status": "{}", "gamemode": "tdm", "map": "Hangar", "host_address": "127.0.0.1", "host_port": 28655}})",
            status);
    }

    std::size_t Searches() const { return backend.RequestsTo("/get_server_details").size(); }
};

TEST_F(MainMenuTest, OfflinePlayAsksNothingOfTheBackend) {
    EnterMenuOffline();
    // Gives a stray request time to go out before the list is expected to be empty.
    Pass(3);
    EXPECT_THAT(backend.requests, IsEmpty());
    for (const char* name : {"Btn_Ranking", "Btn_Matches", "Btn_Inv", "Btn_Market"}) EXPECT_FALSE(ui.IsShown(name));
    ui.Click("Button Game Mode");
    ui.Click("Toggle Single Player");
    EXPECT_TRUE(Settings::GetInstance().IsSinglePlayer);
}

TEST_F(MainMenuTest, ShowsTheAccountUntilItIsRefused) {
    EnterMenuOnline();
    EXPECT_EQ(ui.TextOf("Vouchers Number"), "12.50");
    EXPECT_EQ(ui.TextOf("Text Exp"), "40 exp");
    EXPECT_EQ(backend.RequestsTo("/event/send").size(), 1u);
    ui.Fill("RoleName", "Ann");
    ui.Tap(Key::Enter);
    EXPECT_EQ(backend.RequestsTo("/update_username").at(0).body["name"], "Ann");

    // Nothing is clicked after this: the menu has to ask /me again by itself within the ten
    // seconds that WaitFor allows.
    replies["/me"] = R"({"error": "expired"})";
    WaitFor("Startup");
}

TEST_F(MainMenuTest, SearchesEveryFourSecondsUntilAServerIsReady) {
    StartServer({.peaceful = true});
    EnterMenuForMatchmaking();
    AnswerSearchWith("init");
    ui.Click("Button Play");
    // One request goes out at the press and one after four seconds, which makes 2; a third would
    // be due at eight.
    Pass(5);
    EXPECT_EQ(ui.TextOf("Text Play"), "STARTING SERVER\n0:05");
    EXPECT_EQ(Searches(), 2u);

    // This press stops the search. The next one starts another, but does not get round the
    // interval: the last request is about a second old, so the count is still 2 right after it.
    ui.Click("Button Play");
    EXPECT_EQ(ui.TextOf("Text Play"), "PLAY");
    AnswerSearchWith("started");
    ui.Click("Button Play");
    EXPECT_EQ(Searches(), 2u);
    WaitFor("Hud");
}

TEST_F(MainMenuTest, IgnoresTheReplyToAStoppedSearch) {
    EnterMenuForMatchmaking();
    // The three presses start, stop and start again. The first request is answered after two
    // seconds, while the second search is running, and must not count for it. At three seconds the
    // text still has to be counting.
    backend.latency = 2;
    AnswerSearchWith("started");
    for (int press = 0; press < 3; ++press) ui.Click("Button Play");
    Pass(3);
    EXPECT_EQ(ui.TextOf("Text Play"), "SEARCHING\n0:03");
}

TEST_F(MainMenuTest, ThePickerKeepsTheMapsOfOneModeOnly) {
    EnterMenuOffline();
    ui.Click("Button Game Mode");
    ui.Click("Button Apply");
    EXPECT_EQ(Toasts().back(), "Choose at least one map");

    ui.Click("Game Mode Item survival/Wilderness");
    // A click on the name of a mode switches its maps together: on, off, on. It ends with them on,
    // and the survival map chosen before has been dropped.
    for (const bool selected : {true, false, true}) {
        ui.Click("Game Mode Item bhop/Text Name");
        EXPECT_EQ(ui.Get<Engine::Toggle>("Bhop Base 2").IsOn(), selected);
    }
    EXPECT_FALSE(ui.Get<Engine::Toggle>("Wilderness").IsOn());
    ui.Click("Toggle First Person");
    ui.Click("Button Apply");

    const GameServerDetails& wish = client->Game().hostInfo;
    EXPECT_EQ(wish.gamemode, "bhop");
    EXPECT_THAT(wish.maps, ElementsAre("Bhop Base", "Bhop Base 2"));
    // Which of the chosen maps becomes the single one is left open.
    EXPECT_THAT(wish.maps, Contains(wish.map));
    EXPECT_TRUE(wish.first_person_only);
    EXPECT_EQ(Settings::GetInstance().SrvViewMode, "fpp");
    EXPECT_FALSE(ui.IsShown("Game Modes"));
}

TEST_F(MainMenuTest, TheHistoryOpensAMatchAndPutsTheFastestLapFirst) {
    // 83.25 seconds read 01:23.250, and 3725.5 seconds (1 h 2 min 5.5 s) read 02:05.500, as hours
    // are not shown. The entry without a time counts as zero but still comes last, not first.
    // Seven kills and two deaths give 3.50; missing numbers give 0.00.
    replies["/game_server/match/last_matches"] = Data(R"([{"match_id": 5, "gamemode_id": 3, "name": "Stones",
        "team_results": [{"user_id": -1, "name": "None"}, {"user_id": 8, "name": "Slow", "time": 3725.5},
                         {"user_id": 7, "name": "Fast", "time": 83.25, "kills": 7, "deaths": 2}]}])");
    EnterMenuOnline();
    ui.Click("Btn_Matches");
    WaitFor("Item Match Slot");
    ui.Click("Item Match Slot");
    EXPECT_THAT(ui.TextsOf("Text Player"), ElementsAre("Fast (7)", "Slow (8)", "None (bot)"));
    EXPECT_THAT(ui.TextsOf("Text Time"), ElementsAre("01:23.250", "02:05.500", "00:00.000"));
    EXPECT_THAT(ui.TextsOf("Text KD"), ElementsAre("3.50", "0.00", "0.00"));

    replies["/game_server/match/last_matches"] = Data("[]");
    // The first Escape goes from the match back to the list, which is now empty; the second closes
    // the board.
    ui.Tap(Key::Escape);
    WaitFor("Empty");
    ui.Tap(Key::Escape);
    EXPECT_FALSE(ui.IsShown("Statsboard"));
}

TEST_F(MainMenuTest, EveryTermHasAllLanguages) {
    Start();
    Engine::ContentLibrary& content = Engine::ContentLibrary::Current();
    for (const std::string& key : content.Keys("Localisation/")) {
        const Json topic = content.ReadJson(key);
        for (const auto& [term, texts] : topic.Members()) {
            for (const std::string& language : Settings::GetInstance().Languages) {
                // A missing language falls back to "" and so fails just like an empty text.
                EXPECT_NE(texts[language].Or(""), "") << term << " in " << language;
            }
        }
    }
}

TEST_F(MainMenuTest, NoTextOfAnyScreenIsCutInAnyLanguage) {
    EnterMenuOnline();
    for (const char* screen :
         {"UI/Startup", "UI/Settings", "UI/Confirm Email", "UI/UI Game Inventory", "UI/Scoreboard/Item Team",
          "UI/Scoreboard/Item Match", "UI/Appearance", "UI/Market/Market", "UI/Market/Item List",
          "UI/Market/Item Market Self", "UI/Receive Reward", "UI/Recharge/Recharge", "UI/Ranking Classic",
          "UI/Ranking BHOP", "UI/Sandbox/Ad", "UI/Sandbox/Purchase", "UI/ServersList/UI Canvas Servers List"}) {
        SpawnUI(screen, Strings::Contains(screen, "Item") ? &ui.FindAll("Lobby").at(0)->GetTransform() : nullptr);
    }
    // Switches the pages on together, so that texts on those not chosen are measured too.
    for (const auto& page : ui.FindAll("Pages").front()->Children()) page->SetActive(true);
    for (const std::string& language : Settings::GetInstance().Languages) {
        Engine::Localisation::Current().SetLanguage(language);
        // Spawned again after each change of language, so that its texts are also built in that
        // language. LayOut must follow before IsCut is asked, as new texts have new widths.
        SpawnUI("UI/GameMode/Game Modes");
        Engine::UISystem::Current().LayOut();
        for (const auto& text : Engine::Scenes::Current().Active().FindAll<Engine::Text>()) {
            EXPECT_FALSE(text->IsCut()) << text->DebugName() << ": " << text->GetText();
        }
    }
}

}  // namespace
}  // namespace Torvane::Testing
