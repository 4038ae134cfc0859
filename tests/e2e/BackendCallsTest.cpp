/*
 * Runs the client's backend handler against a separate backend process and checks the answers one
 * after another. A table pairs each call with the part of its answer that matters, and the rows
 * form one story: Ann signs up, pays, opens a case and sells, Ben buys, and then the same handler
 * reports a match as a game server would. Answers collect in `reply.results`, whose size tells
 * when a row is done and whose last entry supplies the login for the next rows.
 */
#include "e2e/RunningBackend.h"
#include "game/Application.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/stats/MatchStats.h"
#include "support/game/BackendReplies.h"
#include "support/game/GameProcess.h"

namespace Torvane::Testing {
namespace {

/// Every operation of the game's client, over HTTP, against the real backend.
TEST(BackendCallsTest, EachOperationGetsTheAnswerThatItsCallersRelyOn) {
    LogWatcher log;
    RunningBackend backend;
    // A sleeping process stands in for the game server that the backend launches. The test then
    // sends the server's own calls itself, such as the status update and the match result.
    backend.Start(Json::Parse(R"({"launcher": {"command": ["/bin/sleep", "600"]}})"));
    GameProcess client(std::make_shared<Engine::SystemClock>(), 1, {}, {});
    StartApplication(Engine::ContentLibrary::DefaultFolder());
    // Each poll first runs one client frame and then asks `done`, because the handler's routines
    // advance only with the frames.
    const auto stepUntil = [&](auto done) { return Eventually([&] { return client.Frame(), done(); }); };
    ASSERT_TRUE(stepUntil([] { return bool(BackendHandler::GetInstance()); }));
    client.Frame();
    // Set before the first call, so that the requests go to the process started above and the
    // server calls carry its key.
    Settings::GetInstance().BackendURL = backend.url;
    Settings::GetInstance().SrvSecretKey = backend.ServerKey();
    BackendHandler& api = *BackendHandler::GetInstance();
    GameManager& game = client.Game();

    const Catch reply;
    const auto last = [&] { return reply.results->back(); };
    std::shared_ptr<User> ann, ben;
    // Takes the user from the latest answer and makes it the local one. A row that uses it must
    // therefore come straight after a login row, and calls it before reading the token.
    const auto asNew = [&](std::shared_ptr<User>& user) {
        game.localUser = user = std::make_shared<User>(Engine::FromJson<User>(last()));
    };
    // Lets the Google and the Apple operation share a row shape through a pointer to member. Each
    // payment adds 100, which leads to Ann's later balance of 245.00: 50 to start with, 10 for the
    // reward, 200 paid in, less 25 for the case, plus 10 from a sale at 12.50 after tax.
    const auto payingAs = [&](auto send, const char* token) -> Routine {
        (api.*send)(1, "com.orvellstudio.gritvolley.coins100", token, reply);
        co_return;
    };
    // For operations that take no callback: waits for the call to end and then answers with the
    // number of matching log lines. That count covers the whole test so far and not just this
    // call. The coroutine reaches its captures through the lambda object, so the lambda has to
    // outlive it, as a local of the test does.
    const auto logged = [&](Routine call, const char* line) -> Routine {
        co_await call;
        reply(log.Count(line));
    };
    // A finished run by one player on map 4. The time 83.25 is exact in binary, so it can come
    // back from the backend unchanged, and the one kill is what the matches and ratings rows look
    // for.
    const auto lapOf = [](const std::shared_ptr<User>& user) {
        MatchStats stats;
        stats.gamemode_id = 3;
        stats.map_id = 4;
        stats.AddTeam(std::make_shared<TeamInfo>(1, "runners"));
        stats.teamsInfo[0]->SetMaxPlayersInTeam(1);
        const auto record = stats.teamsInfo[0]->AddPlayer(user);
        record->SetTime(83.25f);
        record->AddKill(true);
        return stats;
    };

    // In order: each row may rely on those above it. A fresh backend counts its ids from 1.
    const std::pair<std::function<Routine()>, const char*> calls[] = {
        {[&] { return api.RegLog("", "Ann", "", "guest", reply); }, R"({"user_id": 1, "name": "Ann", "email": ""})"},
        {[&] { return asNew(ann), api.GetMe(ann->token, reply); },
         R"({"user": {"name": "Ann"}, "money": "50.00", "version": "1.0.0", "stats": {"user_id": 1}})"},
        {[&] { return api.GetMe("forged", reply); }, "null"},
        {[&] { return api.UpdateUsername("Anna", reply); }, R"("OK")"},
        {[&] { return api.UpdateEmail("ann@example.org", "", reply); }, R"("The code was sent")"},
        {[&] { return api.UpdateEmail("ann@example.org", "guess", reply); }, R"("wrong code")"},
        {[&] { return api.UpdateEmail("ann@example.org", backend.MailedCode("ann@example.org"), reply); }, R"("OK")"},
        {[&] { return api.GetAllCoutries(reply); }, R"([{"country_id": 1, "nicename": "Argentina"}])"},
        {[&] { return api.UpsertUserSetting("a & b+é=%", R"({"x": "\""})", reply); }, R"({"status": "ok"})"},
        {[&] { return api.GetUserSetting("a & b+é=%", reply); }, R"({"settings": "{\"x\": \"\\\"\"}"})"},
        {[&] { return logged(api.SendEvent(BackendEvent<EventSceneLoaded>{"test"}), "Event sent successfully."); },
         "1"},
        {[&] { return api.ActivateReward(reply); }, R"("OK")"},
        {[&] { return payingAs(&BackendHandler::SendPaymentGoogle, "first"); }, "true"},
        {[&] { return payingAs(&BackendHandler::SendPaymentApple, "second"); }, "true"},

        {[&] { return api.GetCase(1, reply); },
         R"({"item_case": {"item_id": 1}, "price": 25, "case_items": [{"chance": 24, "item": {"category": "character"}}]})"},
        {[&] { return api.GetInvs({1, 9}, false, "case", reply); },
         R"([{"user_inventory_id": 1, "name": "Recruit Case"}, {}, {}])"},
        {[&] { return api.OpenCase({.user_inventory_id = 1}, reply); }, R"({"user_inventory_id": 4, "user_id": 1})"},
        {[&] { return api.UpdateCurrentItem({.user_inventory_id = 4}, reply); }, "1"},
        {[&] { return api.GetInvs({1}, true, "", reply); }, R"([{"user_inventory_id": 4, "is_equipet": true}])"},
        {[&] { return api.SellItem(2, "12.5", reply); }, R"({"status": "ok"})"},
        {[&] { return api.SellItem(3, "7", reply); }, R"({"status": "ok"})"},
        {[&] { return api.GetSellingOrdersForCurrentUser(reply); }, R"([{"price": "7.00"}, {"price": "12.50"}])"},
        {[&] { return api.DeleteSellingItem(2, reply); }, R"({"status": "ok"})"},

        {[&] { return api.RegLog("ben@example.org", "", "", "", reply); }, R"({"token": ""})"},
        {[&] { return api.RegLog("ben@example.org", "", backend.MailedCode("ben@example.org"), "", reply); },
         R"({"user_id": 2})"},
        {[&] { return asNew(ben), api.GetMarketList(reply); }, R"([{"item_id": 1, "min_price": "12.50", "count": 1}])"},
        {[&] { return api.GetOrdersForItem(1, reply); }, R"([{"selling_order_id": 1, "user_name": "Anna"}])"},
        {[&] { return api.DeleteSellingItem(1, reply); }, "null"},
        {[&] { return api.SellItem(4, "1", reply); }, "null"},
        {[&] { return api.BuyItem(1, reply); }, R"({"status": "ok"})"},
        {[&] { return api.GetMe(ann->token, reply); }, R"({"user": {"email": "ann@example.org"}, "money": "245.00"})"},

        {[&] { return api.GetServerDetails({.gamemode = "bhop", .maps = {"Bhop Base 2"}}, reply); },
         R"({"status": "init", "map": "Bhop Base 2", "host_address": "127.0.0.1"})"},
        {[&] { return api.UpdateServerStatus("warmup", reply); }, "true"},
        {[&] { return api.GetUserFromJWT("connection", ann->token, reply); }, "true"},
        {[&] { return api.GetUserFromJWT("another connection", ann->token, reply); }, "false"},
        {[&] { return logged(api.UpdateServerUsersCoroutine({1}, "add"), "Server user was updated"); }, "3"},
        {[&] { return api.SendMatchResult(lapOf(game.GetUser(1)), reply); }, "true"},
        {[&] { return api.GetMatches(1, reply); },
         R"([{"placement": 1, "map_id": 4, "team_results": [{"name": "Anna", "kills": 1}]}])"},
        {[&] { return api.GetRecords(4, reply); }, R"([{"name": "Anna", "time": 83.25}])"},
        {[&] { return api.GetRatings(2, "total_pvp_kills", 1, reply); },
         R"([{"user_id": 1, "score": 1}, {"user_id": 2, "position": 2}])"},

        {[&] { return api.DeleteAccount(reply); }, "null"},
        {[&] { return api.GetUserFromJWT("a third connection", ben->token, reply); }, "false"},
    };
    // A call is made only when its row's turn comes, so it can use tokens and ids from the answers
    // above. This relies on one answer for each row: with row 0 under way, the first result makes
    // the size 1 and ends the wait.
    for (std::size_t row = 0; const auto& [call, expected] : calls) {
        api.StartRoutine(call());
        ASSERT_TRUE(stepUntil([&] { return reply.results->size() > row; })) << "row " << row;
        // The answer need only contain what is expected. The first row names three fields, for
        // example, though the answer also holds the token that the second row uses. A failure ends
        // the test, as later rows would fail for the same reason.
        ASSERT_TRUE(Includes(last(), Json::Parse(expected)))
            << "row " << row << ": " << last().Dump() << " lacks " << expected;
        ++row;
    }
    const User& admitted = *game.GetUser(1);
    // The joined text is empty only if both parts are, so a game server learns neither the address
    // nor the token of a player it admits.
    EXPECT_EQ(admitted.email + admitted.token, "");
    // Ann also has entry 3, which she took back from the market, but only the equipped entry 4 is
    // passed to the server.
    EXPECT_THAT(admitted.inventory, testing::ElementsAre(testing::Field(&UserInventory::user_inventory_id, 4)));
}

}  // namespace
}  // namespace Torvane::Testing
