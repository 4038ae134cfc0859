/*
 * Drives the account screens, such as inventory, case, market, ratings, purchases and lobby,
 * through simulated clicks against a scripted backend. A test first fills the replies by path,
 * then enters the menu and clicks through named elements, and finally checks shown texts, toasts
 * and the requests that the backend recorded. Replies have to be in place before the step that
 * asks for them. Raising the backend's latency opens a gap between request and answer, in which
 * repeated clicks and closed windows are tried. The decimal parser behind typed prices is tested
 * on its own.
 */
#include "ScreenTest.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/sandbox/SandboxAds.h"
#include "engine/ui/Image.h"
#include "game/core/content/Skin.h"
#include "game/item/view/ModelItemGun.h"
#include "game/ui/account/Decimal.h"
#include "game/ui/account/ItemCards.h"

namespace Torvane::Testing {
namespace {

using testing::SizeIs;

TEST(DecimalTest, KeepsItsPlacesAndRefusesWhatIsNoNumber) {
    // Decimal places are kept as typed, so 12.50 does not shrink to 12.5, while needless leading
    // zeros go and a missing one is added. Commas may group the digits before the point, but may
    // not lead or follow it. The last number has twenty digits and does not fit into 64 bits, so
    // it is refused rather than wrapped.
    const std::pair<const char*, const char*> cases[] = {
        {"100", "100"}, {"12.50", "12.50"},      {" .05 ", "0.05"},
        {"007.", "7"},  {"-1,234.5", "-1234.5"}, {"", ""},
        {".", ""},      {"1.2.3", ""},           {"1e3", ""},
        {",5", ""},     {"1.2,3", ""},           {"99999999999999999999", ""}};
    for (const auto& [typed, shown] : cases) {
        const auto value = Decimal::Parse(typed);
        EXPECT_EQ(value ? value->ToString() : "", shown) << typed;
    }
}

class AccountScreensTest : public ScreenTest {
protected:
    // Gives every test an empty inventory to start from; a test that needs items replaces this
    // reply before it enters the menu.
    void SetUp() override { replies["/user/inventory"] = Data("[]"); }

    /// Answers the requests to `path` with that status.
    void Refuse(std::string path, const int& status) {
        // The status is captured by reference, so a test can change the answer later by changing
        // its own variable, which must outlive the requests. The earlier interceptor runs first
        // and fills in the reply; afterwards just the status is overwritten, and that for this
        // path alone.
        backend.intercept = [path, &status, others = backend.intercept](const auto& request, auto& reply) {
            others(request, reply);
            if (request.path == path) reply.status = status;
        };
    }

    static bool IsMarked(std::string_view path) { return UiDriver::Get<Engine::Image>(path).IsEnabled(); }
};

TEST_F(AccountScreensTest, EveryItemOfTheCatalogueHasItsSkin) {
    EnterMenuOffline();
    const Json catalogue = Engine::ContentLibrary::Current().ReadJson("Settings/Catalogue");
    for (const Json& item : catalogue["items"].Items()) {
        SCOPED_TRACE(item["name"].AsString());
        const Skin* skin = FindSkin(item["id"].AsInt());
        // Ends the test here on a missing skin, because the lines below dereference the pointer.
        ASSERT_TRUE(skin);
        Asset<Template> model;
        skin->GetIcon([](const auto& icon) { EXPECT_TRUE(icon); });
        skin->GetModel([&](const auto& loaded) { model = loaded; });
        if (const auto* weapon = dynamic_cast<const SkinWeapon*>(skin)) {
            // The lambda copies the pointer because the callback may run as late as the wait
            // below, when the variable declared in the if statement is gone. The model above can
            // be captured by reference, as it lives until the end of the loop body.
            weapon->GetHitEffect([=](const auto& effect) { EXPECT_EQ(bool(effect), weapon->hasHitEffect); });
            weapon->GetKillCreate([=](const auto& effect) { EXPECT_EQ(bool(effect), weapon->hasKillСrate); });
        }
        // Gives callbacks that do not answer at once the time to run before the model is checked.
        Pass(0.1);
        ASSERT_TRUE(model);
        // Compared in both directions: a weapon has to carry the component, and a case or
        // character must not.
        EXPECT_EQ(bool(model->Root().GetComponent<ModelItemGun>()),
                  item["category"] != "case" && item["category"] != "character");
    }
}

TEST_F(AccountScreensTest, AnUnknownSkinHidesNothingAndTabsDoNotPileUp) {
    // The first item has an id without a skin, the second one is known. Both belong to ak74, so
    // the tab shown on opening is empty, and the mark on the ak74 tab comes from the notified
    // item.
    replies["/user/inventory"] = Data(R"([
        {"item_id": 65737, "name": "<color=red>New", "category": "ak74", "is_notified": true},
        {"item_id": 202, "name": "Cobalt", "category": "ak74", "is_equipet": true}])");
    replies["/inventory"] = "0";
    log.ExpectError("failed to find skin for item with id 65737");
    EnterMenuOnline();
    Click({"Btn_Inv"});
    EXPECT_TRUE(ui.IsShown("Content Items/Empty"));
    EXPECT_TRUE(IsMarked("ak74/Image Checked"));
    EXPECT_FALSE(IsMarked("case/Image Checked"));
    Click({"ak74"});
    // The item without a skin still gets its card, and its markup stays part of the name.
    EXPECT_THAT(ui.TextsOf("Content Items/Text Name"), ElementsAre("<color=red>New", "Cobalt"));
    EXPECT_TRUE(IsMarked("Cobalt/Image Equiped"));

    // The inventory is already empty on the backend, but the reply "0" means that nothing was
    // changed, so the old cards stay. That is why Cobalt can be clicked again below, and just the
    // reply "1" makes the screen load the empty list.
    replies["/user/inventory"] = Data("[]");
    Click({"Cobalt", "Equip"});
    EXPECT_THAT(Toasts(), Contains("Nothing updated"));
    replies["/inventory"] = "1";
    Click({"Cobalt", "Equip"});
    EXPECT_TRUE(ui.IsShown("Content Items/Empty"));
    // The reload has to replace the tabs; adding to them would leave two of this name.
    EXPECT_THAT(ui.FindAll("ak74"), SizeIs(1));
    ui.Tap(Key::Escape);
    EXPECT_TRUE(ui.IsShown("Button Play"));
}

TEST_F(AccountScreensTest, ACaseListsItsChancesAndASaleKeepsToTheLimits) {
    replies["/user/inventory"] = Data(R"([{"item_id": 1, "name": "Box", "category": "case"}])");
    replies["/inventory"] = "1";
    // The entries arrive as 1, 3, 2 and are listed as 3, 2, 1, which here also runs from the
    // rarest to the likeliest.
    replies["/inventory/get_case"] = Data(R"({"price": 150, "case_items": [
        {"order_num": 1, "chance": 87}, {"order_num": 3, "chance": 0.5}, {"order_num": 2, "chance": 12.5}]})");
    EnterMenuOnline();
    Click({"Btn_Inv", "Box", "Open"});
    EXPECT_THAT(ui.TextsOf("Contents/Text"), ElementsAre("0.5%", "12.5%", "87%"));
    Click({"Btn_Open", "Btn_Cancel"});
    EXPECT_THAT(backend.RequestsTo("/inventory/open_case"), IsEmpty());
    // Asked again while the first opening is on its way: the case is asked for once.
    backend.latency = 3;
    Click({"Btn_Open", "Btn_Ok", "Btn_Open"});
    // The second press may or may not bring up another confirmation. Both are accepted, as long as
    // a single request results.
    if (ui.IsShown("Btn_Ok")) ui.Click("Btn_Ok");
    // One second longer than the latency, so the answer has arrived before the requests are
    // counted.
    Pass(4);
    EXPECT_THAT(backend.RequestsTo("/inventory/open_case"), SizeIs(1));
    backend.latency = 0;
    Click({"Case/Btn_Close", "Box", "Sell"});

    ui.Click("Btn_Ok");
    EXPECT_EQ(Toasts().back(), "value must be grater than $1.00");
    // The upper limit itself is a valid price. The loop then types 100000.01, 0.99 and a word;
    // each raises its own toast and leaves the 100000 in force.
    ui.Fill("Input Price", "100000");
    for (const auto& [typed, toast] : {std::pair{"100000.01", "value must be less than $100000.00"},
                                       {"0.99", "value must be grater than $1.00"},
                                       {"ten", "value is not valid"}}) {
        ui.Fill("Input Price", typed);
        EXPECT_EQ(Toasts().back(), toast);
        Pass(5);
    }
    // The tax is 20% of 100000, which is 20000, and leaves 80000 for the seller. The text still
    // shows the last valid price, although "ten" was typed last.
    EXPECT_EQ(ui.TextOf("Text Action Desc"), "User will pay $100000, you will receive $80000.0 TAX (20%) $20000.0");
    ui.Tap(Key::Enter);
    ASSERT_THAT(backend.RequestsTo("/market/sell_item"), SizeIs(1));
    EXPECT_EQ(backend.RequestsTo("/market/sell_item")[0].body["price"], 100000);
}

TEST_F(AccountScreensTest, TheMarketDropsAnAnswerForAListThatWasLeft) {
    replies["/market/list/"] = Data(R"([{"name": "Cobalt", "item_id": 202, "min_price": "2.00", "count": 1}])");
    replies["/market/list/get_item"] = Data(R"([{"item_name": "Cobalt", "user_id": 8, "user_name": "<color=red>"}])");
    EnterMenuOnline();
    Click({"Btn_Market", "Item List"});
    // A player chooses this name, so its colour tag has to be shown as text and not applied as
    // markup.
    EXPECT_TRUE(ui.Get<Engine::Text>("Item Seller").IsLiteral());
    Click({"Btn_Close"});
    // The window is closed while its answer is still a second away. When it comes, it must neither
    // add offers to the list that is now open nor repeat the entries there.
    backend.latency = 1;
    Click({"Item List", "Btn_Close"});
    Pass(2);
    EXPECT_THAT(ui.FindAll("Item List"), SizeIs(1));
    EXPECT_FALSE(ui.IsShown("Item Market"));
}

TEST_F(AccountScreensTest, AnOfferIsOrderedOnceUntilItsAnswerComes) {
    replies["/market/list/"] = Data(R"([{"name": "Cobalt", "item_id": 202, "min_price": "2.00", "count": 1}])");
    replies["/market/list/get_item"] = Data(R"([{"item_name": "Cobalt", "user_id": 8, "selling_order_id": 3}])");
    // The request itself succeeds, but this status refuses the order, so the button has to become
    // usable again once the answer is in.
    replies["/market/buy_item"] = Data(R"({"status": "gone"})");
    EnterMenuOnline();
    Click({"Btn_Market", "Item List"});
    backend.latency = 3;
    Click({"Item Buy Button", "Btn_Ok", "Item Buy Button"});
    if (ui.IsShown("Btn_Ok")) ui.Click("Btn_Ok");
    Pass(4);
    EXPECT_THAT(backend.RequestsTo("/market/buy_item"), SizeIs(1));
    EXPECT_TRUE(ui.Get<Engine::Button>("Item Buy Button").IsInteractable()) << "a refused order may be tried again";
}

TEST_F(AccountScreensTest, TheLastRatingIsTheOwnRank) {
    replies["/stats/ratings"] = Data(R"([{"position": 9, "name": "<color=red>Ann", "score": 12.5},
                                         {"position": 250, "user_id": 7, "name": "Player7", "score": 3}])");
    EnterMenuOnline();
    Click({"Btn_Ranking", "Classic"});
    // The first row is numbered by its place in the list, so it shows 1 although the reply says 9.
    // The last entry shows its own position, 250.
    EXPECT_THAT(ui.TextsOf("Placement Text"), ElementsAre("1", "250"));
    EXPECT_THAT(ui.TextsOf("Score"), ElementsAre("12.5", "3"));
    EXPECT_TRUE(ui.Get<Engine::Text>("Item Rank/Player Name").IsLiteral());

    replies["/stats/ratings"] = Data("[]");
    Click({"Dropdown Rating", "RATING_TOTAL_WINS"});
    EXPECT_THAT(ui.TextsOf("Score"), ElementsAre("")) << "no rank left over from the other statistic";
}

TEST_F(AccountScreensTest, APurchaseIsReportedUntilTheBackendHasCreditedIt) {
    // Read by the interceptor at each request, so setting it to 200 further down makes the same
    // path succeed.
    int status = 500;
    Refuse("/payment/google", status);
    log.ExpectError("Failed to update server user");
    EnterMenuOnline();
    Click({"Money Recharge", "Recharge", "500 Coins", "Btn_Cancel"});
    EXPECT_THAT(Toasts(), Contains("Purchase failed - PurchaseFailureReason: UserCancelled"));
    Click({"500 Coins", "Btn_Ok"});

    status = 200;
    // The first start repeats the failed report and has it accepted; the second must stay silent.
    // One failed and one accepted report make two.
    for (int run = 0; run < 2; ++run) {
        StartOnline();
        WaitFor("Button Play");
    }
    const auto reports = backend.RequestsTo("/payment/google");
    ASSERT_THAT(reports, SizeIs(2));
    EXPECT_EQ(reports[0].body["product_id"], "com.orvellstudio.gritvolley.coins500");
    // The repeated report must be identical, token included, so that it stands for the same
    // purchase and not for a second one.
    EXPECT_EQ(reports[0].body, reports[1].body);
    // The purchase token must not appear in the log.
    EXPECT_EQ(log.Count(reports[0].body["purchase_token"].AsString()), 0);
}

TEST_F(AccountScreensTest, ASkippedAdClaimsNothingAndTheNextOneStillPlays) {
    EnterMenuOnline();
    Click({"Money Recharge", "Watch AD", "Btn_Cancel"});
    // Waits as long as a whole ad would run, so a claim that was merely delayed would be noticed
    // too.
    Pass(Engine::SandboxAds::kAdSeconds);
    EXPECT_THAT(backend.RequestsTo("/activate_reward"), IsEmpty());
    Click({"Money Recharge", "Watch AD"});
    Pass(Engine::SandboxAds::kAdSeconds);
    EXPECT_THAT(backend.RequestsTo("/activate_reward"), SizeIs(1));
    EXPECT_FALSE(ui.IsShown("Sandbox Ad"));
}

TEST_F(AccountScreensTest, TheLobbyFigureWearsTheFirstEquippedOutfitAndTurns) {
    // Item 101 is owned but not worn, while 103 and 104 are both marked as worn. The first of the
    // two decides the model.
    replies["/user/inventory"] = Data(R"([{"item_id": 101, "category": "character"},
        {"item_id": 103, "category": "character", "is_equipet": true},
        {"item_id": 104, "category": "character", "is_equipet": true}])");
    EnterMenuOnline();
    const Ref<GameObject> anchor = ui.FindAll("Squad/Middle").at(0);
    EXPECT_EQ(anchor->GetComponentInChildren<Engine::SkinnedMeshRenderer>()->GetModel().Key(),
              "Cosmetics/Arctic Ranger");
    // Taken before any input, so the check below measures the whole turn: 5 degrees less after the
    // key and the held pointer.
    const float yaw = anchor->GetTransform().LocalEulerAngles().y;
    client->Input().Press(Key::D);
    Pass(1);
    ui.Hold({640, 360});
    ui.Release();
    EXPECT_NEAR(anchor->GetTransform().LocalEulerAngles().y, yaw - 5, 0.01f);
}

}  // namespace
}  // namespace Torvane::Testing
