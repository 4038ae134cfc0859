/*
 * Feeds chosen backend replies to the client's handler and checks what the caller and the player
 * get. The fixture swaps every reply for the one in answer, Run starts a call and lets a little
 * time pass, and got collects what the callbacks receive. A test therefore sets answer before it
 * runs a call, then reads the results, the toasts and the log. Calls are routines, so they end
 * with the object that they were started on.
 */
#include "engine/content/Localisation.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendCall.h"
#include "game/ui/ScreenTest.h"
#include "support/game/BackendReplies.h"

namespace Torvane::Testing {
namespace {

/// What the client makes of a backend that fails, or that is not ours. The good answers are in the end-to-end tests.
class BackendHandlerTest : public ScreenTest {
protected:
    BackendHandlerTest() {
        Start();
        Pass(2);
        // The calls need a signed-in user with a token, otherwise they end before a request is
        // sent.
        client->Game().localUser = std::make_shared<User>(Engine::FromJson<User>(Json::Parse(kAccount)));
        // Set only after the start-up, whose requests still get the fake's own replies. answer is
        // read when a request comes in, not when this is set.
        backend.intercept = [this](const FakeBackend::Request&, FakeBackend::Reply& reply) { reply = answer; };
    }

    static BackendHandler& Api() { return *BackendHandler::GetInstance(); }

    // Starts the call on the handler itself, so no screen can end it. 0.05 s is enough for a reply
    // without latency.
    void Run(Routine call) {
        Api().StartRoutine(std::move(call));
        Pass(0.05);
    }

    FakeBackend::Reply answer;
    Catch got;
};

TEST_F(BackendHandlerTest, ABadAnswerCallsBackOnceAndShowsItsToast) {
    using Call = std::function<Routine()>;
    // Each entry makes a new routine when called, because a routine runs only once while several
    // rows share a call.
    const Call login = [&] { return Api().RegLog("a@example.org", "", "1", "", got); };
    const Call me = [&] { return Api().GetMe("token", got); };
    const Call email = [&] { return Api().UpdateEmail("a@example.org", "1", got); };
    const Call rename = [&] { return Api().UpdateUsername("Ann", got); };
    const Call erase = [&] { return Api().DeleteAccount(got); };
    const Call inventory = [&] { return Api().GetInvs({7}, false, "", got); };
    const Call equip = [&] { return Api().UpdateCurrentItem({}, got); };
    const Call getCase = [&] { return Api().GetCase(1, got); };
    const Call open = [&] { return Api().OpenCase({}, got); };
    const Call sell = [&] { return Api().SellItem(1, "2", got); };
    const Call records = [&] { return Api().GetRecords(1, got); };
    const Call matches = [&] { return Api().GetMatches(7, got); };
    const Call admit = [&] { return Api().GetUserFromJWT("connection", "token", got); };
    const Call search = [&] { return Api().GetServerDetails({}, got); };
    const Call report = [&] {
        // A status report is sent only with a key, so it is set before the call is made.
        Settings::GetInstance().SrvSecretKey = "key";
        return Api().UpdateServerStatus("warmup", got);
    };
    // One row is one reply and its outcome. The same failure can end differently by call: a 401 at
    // login shows a translated term, while GetMe shows the backend's own text. A body that is not
    // JSON may reach only the log, and some failures stay silent because the caller alone is told.
    const struct {
        const Call& call;
        FakeBackend::Reply answer;
        // The value that the callback should get, written as JSON.
        const char* result = "";
        const char* toast = "";  ///< Its beginning.
        bool logsError = false;
    } cases[] = {
        {login, {401, R"({"error": "wrong code"})"}, "null", "CODE_IS_WRONG"},
        {login,
         {429, R"({"error": "maximum number of attempts reached try after: 2027-01-15T08:15:00Z"})"},
         "null",
         "LIMIT_TRY_LATER"},
        {login, {200, "{}"}, "null", "response data is null"},
        {login, {502, "<html>"}, "null", "", true},
        {me, {401, R"({"error": "expired"})"}, "null", "expired"},
        {me, {204, ""}, "null", "FAILED_NETWORK_REQUEST_MESSAGE"},
        {me, {200, "{}"}, "null", ""},
        {email, {200, R"({"data": "OK", "error": ""})"}, R"("OK")", ""},
        {email, {200, "<html>"}, R"("unexpected error occurred")", "", true},
        {rename, {409, R"({"error": "taken"})"}, R"("taken")", "taken"},
        {erase, {200, "<html>"}, "null", "failed to delete account"},
        {inventory, {404, "gone"}, "null", "Failed to to get inventory gone"},
        {inventory, {200, R"({"data": []})"}, "[]", ""},
        {equip, {200, "abc"}, "0", "", true},
        {equip, {500, "down"}, "0", "Failed to update item down"},
        {getCase, {500, "down"}, "null", ""},
        {open, {200, "{}"}, "null", "Failed to open case"},
        {sell, {200, R"({"data": {"status": "ok"}, "error": "no"})"}, "null", "no"},
        {records, {200, "null"}, "null", "Failed to get records response is empty"},
        {records, {200, R"({"data": []})"}, "null", "Failed to get records response array is empty"},
        {matches, {200, R"({"data": []})"}, "null", ""},
        {matches, {200, "{}"}, "null", "", true},
        {admit, {200, R"({"data": {"user": {"user_id": 8}}})"}, "false", ""},
        {admit, {200, "<html>"}, "false", "", true},
        {search, {200, "null"}, "null", "SERVER_DETAILS_NULL"},
        {search, {503, R"({"error": "all servers are busy"})"}, "null", ""},
        {report, {404, ""}, "false", "", true},
        {report, {204, ""}, "true", ""},
    };
    // Rows with logsError do write errors. They are let through here and counted for each row
    // below.
    log.AllowError("the backend's reply");
    log.AllowError("Failed to update server status");
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("row {}", &test - cases));
        // The log keeps growing over the rows, so only the difference counts.
        const std::size_t errors = log.Lines(Log::Level::Error).size();
        answer = test.answer;
        Run(test.call());
        // Exactly one element means that the callback ran once, neither skipped nor repeated. The
        // exchange empties the list for the next row.
        EXPECT_THAT(std::exchange(*got.results, {}), ElementsAre(Json::Parse(test.result)));
        // The flag counts as 0 or 1, so a second error line for one failure would not pass either.
        EXPECT_EQ(log.Lines(Log::Level::Error).size() - errors, test.logsError);
        // An underscore marks a translation term, such as CODE_IS_WRONG. Other texts, such as
        // "expired", are compared as they stand.
        const bool isTerm = std::string_view(test.toast).find('_') != std::string_view::npos;
        const std::string toast = isTerm ? Engine::Translate(test.toast) : test.toast;
        // Every text starts with an empty one, so a row without a toast needs a check of its own.
        if (toast.empty())
            EXPECT_THAT(Toasts(), IsEmpty());
        else
            EXPECT_THAT(Toasts(), ElementsAre(testing::StartsWith(toast)));
        // Old toasts would otherwise be found again by the next row.
        for (const auto& shown : ui.FindAll("Item Notification")) Destroy(*shown);
    }
}

TEST_F(BackendHandlerTest, AnEquipAnswerWithoutACountIsToastedAfterTheCallersOwnToast) {
    const auto equip = [&] {
        // The caller shows a toast of its own, which makes the order of callback and error message
        // visible.
        return Api().UpdateCurrentItem({}, [](int changed) { BackendCall::Toast(fmt::format("{} updated", changed)); });
    };
    // A 204 has no count to read: the caller first hears 0, then the error follows, ending in the
    // empty body. With a 500 the error comes first. A proper count brings no error at all.
    const std::pair<FakeBackend::Reply, std::vector<std::string>> cases[] = {
        {{204, ""}, {"0 updated", "Failed to update item "}},
        {{500, "down"}, {"Failed to update item down", "0 updated"}},
        {{200, "1"}, {"1 updated"}},
    };
    for (const auto& [reply, toasts] : cases) {
        answer = reply;
        Run(equip());
        EXPECT_EQ(Toasts(), toasts) << reply.status;
        for (const auto& shown : ui.FindAll("Item Notification")) Destroy(*shown);
    }
}

TEST_F(BackendHandlerTest, WithoutATokenOrAKeyNothingIsSent) {
    // The first two calls stop at the missing token. The status report depends on the key instead,
    // which this test does not set.
    client->Game().localUser->token.clear();
    Run(Api().UpdateUsername("Ann", got));
    Run(Api().BuyItem(1, got));
    Run(Api().UpdateServerStatus("disconnect", got));
    // Each call still calls back, with its own value for failure, so no caller is left waiting.
    EXPECT_EQ(Json::Array(*got.results).Dump(), R"(["empty token",null,false])");
    EXPECT_THAT(backend.requests, IsEmpty());
}

TEST_F(BackendHandlerTest, AScreenThatClosesGetsNoCallbackAndNoToast) {
    answer = {409, R"({"error": "not enough coins"})"};
    GameObject& screen = GameObject::Create("Screen");
    // Started on the screen and not on the handler, so that the routine dies with the screen.
    Engine::StartRoutine(screen, Api().BuyItem(1, got));
    // Raised between the two calls: the first is answered within the next 0.1 s, the second only
    // after the screen is gone.
    backend.latency = 1;
    Engine::StartRoutine(screen, Api().BuyItem(2, got));
    Pass(0.1);
    Destroy(screen);
    // Outlasts the latency of 1 s, so a late callback or toast would have shown up by now.
    Pass(2);
    EXPECT_EQ(got.results->size(), 1u);
    EXPECT_THAT(Toasts(), ElementsAre("not enough coins"));
}

}  // namespace
}  // namespace Torvane::Testing
