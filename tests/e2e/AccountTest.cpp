/*
 * Plays whole sessions through the client's screens: signing in as a guest, buying coins, opening
 * cases, trading, hosting a match and reading the leaderboard. Requests that reach the fake
 * backend are translated and answered by a real Service inside the test, so balances, items and
 * match results carry over from one screen or client to the next. The helpers act on the process
 * that `client` points at, so a test has to go through NewGuest or SitAt before it looks at
 * another player's screen. The expected balances build on what earlier steps of the same test
 * earned and spent.
 */
#include "backend/Service.h"
#include "engine/content/Model.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/sandbox/SandboxAds.h"
#include "game/item/LootTable.h"
#include "game/ui/ScreenTest.h"

namespace Torvane::Testing {
namespace {

using testing::Not;
using testing::StartsWith;

/// The real catalogue, less the luck.
Backend::Catalogue RiggedCatalogue() {
    // Each case is left with a single entry at chance 100, so opening it has one possible outcome:
    // case 1 gives item 101 and any other case gives item 203. Prices are those of the real
    // catalogue.
    Backend::Catalogue catalogue = Backend::Catalogue::Read(Engine::ContentLibrary::DefaultFolder());
    for (Backend::CatalogueItem& item : catalogue.items)
        if (item.IsCase()) item.contents = {{item.id == 1 ? 101 : 203, 100}};
    return catalogue;
}

// Turns a request as the fake backend got it into one that the service handles. A path like
// "/user/inventory?userID=1" becomes "/user/inventory" with the query entry userID = 1.
Backend::Request Translate(const FakeBackend::Request& sent) {
    const std::vector<std::string> parts = Strings::Split(sent.path, '?');
    Backend::Request request{sent.method, parts.front(), {}, sent.token, sent.body.IsNull() ? "" : sent.body.Dump()};
    // Without a question mark there is only one part, and the query stays empty. A pair without an
    // equals sign ends up as both key and value, because npos + 1 wraps round to 0.
    for (const std::string& pair : parts.size() > 1 ? Strings::Split(parts[1], '&') : std::vector<std::string>{})
        request.query.emplace(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
    return request;
}

/// The keys of the models that are drawn at or below `object`.
std::vector<std::string> ModelsOf(const GameObject& object) {
    std::vector<std::string> keys;
    for (const auto& mesh : object.GetComponentsInChildren<Engine::MeshRenderer>())
        keys.push_back(mesh->GetModel().Key());
    return keys;
}

/// Clients that are operated through their screens only, with the real backend service behind them and their servers.
class AccountTest : public ScreenTest {
protected:
    // The service is a member and so already exists when this body runs, which lets the lambda use
    // it for as long as the fixture lives.
    AccountTest() {
        backend.intercept = [this](const FakeBackend::Request& request, FakeBackend::Reply& reply) {
            const Backend::Response response = service.Handle(Translate(request));
            reply = {response.status, response.body.Dump()};
        };
    }

    // Starts another client, makes it the current one and takes it through the first screens until
    // the menu shows. The user id can be read only then, since the guest login is what fills in
    // localUser.
    GameProcess& NewGuest() {
        client = &Launch();
        WaitFor("Button Offline");
        ui.Click("English");
        ui.Get<UIInitialization>("Startup").PreAuth(true);
        Click({"Toggle Terms Of Use", "Toggle Privacy Policy", "Button Guest"});
        WaitFor("Button Play");
        client->userID = client->Game().localUser->user_id;
        return *client;
    }

    // Makes an already running client the one that later clicks and readings go to.
    void SitAt(GameProcess& process) { (client = &process)->Use(); }

    // Reads the balance of the current client. The pause comes first, so that a purchase clicked
    // just before has 1.5 seconds to show in the label.
    std::string Coins() {
        Pass(1.5);
        return ui.TextOf("Vouchers Number");
    }

    // Starts the game server with the service's own key, which is how the service can tell its
    // reports from a stranger's.
    void Host(const std::string& mode, const std::string& map) {
        StartServer({.mode = mode,
                     .map = map,
                     .peaceful = true,
                     .environment = {{"GAME_SERVER_SECRET_KEY", service.ServerKey()}}});
    }

    // Adds the local server to the client's list by hand and connects once it is shown as online.
    // It returns only when the client has a player, and makes `process` the current client, so the
    // last one to join is the one in use afterwards.
    void JoinFromServerList(GameProcess& process) {
        SitAt(process);
        Click({"Button Game Mode", "Button Servers"});
        ui.Fill("Input Name", "Ours");
        ui.Fill("Input IP", "127.0.0.1");
        ui.Fill("Input Port", std::to_string(BuildSettings::kGamePort));
        Click({"Btn_Add"});
        WaitFor("Text Online");
        ui.Click("Btn_Connect");
        if (!StepUntil([&] { return bool(process.Player()); }, 30)) Engine::Fail("the client never got a player");
    }

    /// Lets the match run out, and waits for the menu.
    void FinishMatch() {
        if (!SkipUntil([&] { return Server().HasExited(); }, 1500)) Engine::Fail("the match never ended");
        WaitFor("Button Play");
    }

    // Declared before the service that stores its data here, so the folder is destroyed after the
    // service.
    TempFolder backendFolder;
    Backend::Service service{{.sandbox = true, .dataFolder = backendFolder.Path()}, RiggedCatalogue(), clock};
};

TEST_F(AccountTest, CoinsOpenCasesWhoseSkinsOthersSeeInTheNextMatch) {
    GameProcess& ann = NewGuest();
    EXPECT_EQ(Coins(), "50.00");
    // Buying the pack adds 100 to the 50 that a guest starts with, and the advertisement below
    // adds 10 once its full length has passed.
    Click({"Money Recharge", "Recharge", "100 Coins", "Sandbox Purchase/Btn_Ok", "Btn_Close"});
    EXPECT_EQ(Coins(), "150.00");
    Click({"Money Recharge", "Watch AD"});
    Pass(Engine::SandboxAds::kAdSeconds);
    EXPECT_EQ(Coins(), "160.00");

    // The two cases cost 25 and 100, which takes the 160 coins down to the 35 checked at the end
    // of this part.
    Click({"Btn_Inv", "Recruit Case", "Open", "Btn_Open"});
    EXPECT_EQ(ui.TextOf("Text Action Desc"), "25 tokens will be debited");
    Click({"Btn_Ok", "Btn_Claim", "Veteran Case", "Open", "Btn_Open", "Btn_Ok", "Btn_Claim"});
    // The squad figure wears the plain model until the skin is equipped, which shows that owning a
    // skin is not enough.
    EXPECT_THAT(ModelsOf(*ui.FindAll("Squad").at(0)), ElementsAre("Models/Figures/Humanoid"));
    Click({"ak74", "Rifle Ember", "Equip", "character", "Woodland Scout", "Equip"});
    EXPECT_THAT(ModelsOf(*ui.FindAll("Squad").at(0)), ElementsAre("Cosmetics/Woodland Scout"));
    EXPECT_THAT(ui.TextsOf("Item Notification"), IsEmpty());
    Click({"Btn_Close1"});
    EXPECT_EQ(Coins(), "35.00");

    GameProcess& ben = NewGuest();
    Host("tdm", "Hangar");
    JoinFromServerList(ann);
    JoinFromServerList(ben);
    StepUntilPlaying();
    const Humanoid body = Body(ann.userID);
    const auto networkID = body->networkID;
    Slot(body, EquipmentSlot::PrimaryWeapon) = LootTable::CreateWeapon(50, body.Get());
    Pass(1);
    // The body is looked up by network id in Ben's world, not in Ann's or the server's, so the
    // skins must have travelled to another client. The plain rifle's model must be absent, as the
    // skin replaces it and is not drawn on top.
    const auto seen = ModelsOf(ben.GetWorld().GetNetworkedObject(networkID)->GetGameObject());
    EXPECT_THAT(seen, Contains("Cosmetics/Woodland Scout"));
    EXPECT_THAT(seen, Contains("Cosmetics/Rifle Ember"));
    EXPECT_THAT(seen, Not(Contains("Models/Items/AssaultRifle")));

    // The victim comes from whichever team Ben is not on, so the kill counts for him however the
    // teams were dealt. That one kill is what sets his score of 1 apart from Ann's 0.
    const bool isRed = Body(ben.userID)->GetTeam()->GetTeamName() == "red";
    Kill(Body(ben.userID), Living(isRed ? "blue" : "red").at(0));
    FinishMatch();
    Click({"Btn_Ranking", "Classic", "Dropdown Rating", "RATING_TOTAL_KILLS"});
    const std::string& name = ben.Game().localUser->name;
    const std::string& loser = ann.Game().localUser->name;
    // Ben joined last, so the ranking was opened on his client; he is seated again after Ann's
    // name has been read from her process.
    SitAt(ben);
    EXPECT_THAT(ui.TextsOf("Item Rank/Player Name"), ElementsAre(name, loser));
    EXPECT_THAT(ui.TextsOf("Item Rank/Score"), ElementsAre("1", "0"));
    EXPECT_EQ(ui.TextOf("My Rank/Placement Text"), "1");
    EXPECT_EQ(ui.TextOf("My Rank/Player Name"), name);
}

TEST_F(AccountTest, AnItemChangesOwnerOnTheMarket) {
    // A guest starts with two Recruit Cases and one Veteran Case. Ann offers the Veteran Case for
    // 12.50, of which 20% is tax, and one Recruit Case for 3.00.
    GameProcess& ann = NewGuest();
    Click({"Btn_Inv", "Veteran Case", "Sell"});
    ui.Type("12.5");
    EXPECT_EQ(ui.TextOf("Text Action Desc"), "User will pay $12.5, you will receive $10.00 TAX (20%) $2.50");
    ui.Tap(Key::Enter);
    Click({"Recruit Case", "Sell"});
    ui.Type("3");
    Click({"Btn_Ok"});
    EXPECT_THAT(ui.TextsOf("Text Name"), ElementsAre("Recruit Case"));
    Click({"Btn_Close1", "Btn_Market", "Toggle My Orders"});
    EXPECT_THAT(ui.TextsOf("Item Price"), ElementsAre("3.00", "12.50"));
    // Clicks 88 units away from the first order's buy button. Confirming takes back the 3.00 offer
    // and leaves the one for 12.50.
    ui.ClickAt(ui.PointOf("Item Buy Button") - Vector2(0, 88));
    Click({"Btn_Ok"});
    EXPECT_THAT(ui.TextsOf("Item Price"), ElementsAre("12.50"));
    Click({"Btn_Close"});

    NewGuest();
    Click({"Btn_Market", "Item List", "Item Market/Item Buy Button", "Btn_Ok"});
    EXPECT_TRUE(ui.IsShown("Slots/Empty")) << "the last offer is gone, and so is its line of the overview";
    Click({"Btn_Close", "Btn_Inv"});
    EXPECT_EQ(ui.FindAll("Veteran Case").size(), 2u);
    Click({"Btn_Close1"});
    // The buyer pays the full price, 50 - 12.50, while the seller below gets it less the tax, 50 +
    // 10.
    EXPECT_EQ(Coins(), "37.50");

    SitAt(ann);
    EXPECT_EQ(Coins(), "60.00");
    Click({"Btn_Inv"});
    EXPECT_THAT(ui.TextsOf("Text Name"), ElementsAre("Recruit Case", "Recruit Case"));
}

TEST_F(AccountTest, ALapReachesTheLeaderboardOfItsCourse) {
    GameProcess& ann = NewGuest();
    Host("bhop", "Bhop Base 2");
    JoinFromServerList(ann);
    // Puts the body on each line in turn and waits 3 seconds there, so the lap lasts about 3
    // seconds. That is why the score is only required to begin with "00:0", as any time under ten
    // seconds does.
    for (const char* line : {"Start", "Finish"}) {
        const Vector3 place = ServerMode().GetGameObject().GetScene()->Find(line)->GetTransform().Position();
        Body(ann.userID)->NextPosition(place, {});
        Pass(3);
    }
    FinishMatch();
    Click({"Btn_Ranking", "BHOP"});
    // The board opens without a lap on it; the entry appears only once the right course is picked
    // from the dropdown.
    EXPECT_FALSE(ui.IsShown("Item Rank"));
    Click({"Dropdown Rating", "Grass"});
    EXPECT_THAT(ui.TextsOf("Player Name"), ElementsAre(ann.Game().localUser->name));
    EXPECT_THAT(ui.TextOf("Score"), StartsWith("00:0"));
}

}  // namespace
}  // namespace Torvane::Testing
