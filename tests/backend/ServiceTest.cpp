/*
 * Tests the backend's accounts, market, payments, statistics and matchmaking by handing requests
 * straight to Service::Handle, without a network. The fixture owns what has to outlast a service,
 * namely the data folder, the clock and the records of launched servers, and Restart puts a new
 * service on top of them. Each launch gets a FakeProcess that reads its state from a FakeServer in
 * the fixture, so a test can end a server by changing a flag, or speak for it through Report. Time
 * is moved with the clock instead of by waiting.
 */
#include <future>

#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/base/Files.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Backend;
using namespace Engine;
using testing::HasSubstr;
using testing::Not;

// The tests expect one purchase of this to add 100.00.
constexpr const char* kSmallPack = "com.orvellstudio.gritvolley.coins100";

// What a login returned. Ask sends only the token, and a default Account stands for a caller who
// is not logged in.
struct Account {
    int id;
    std::string token;
};

/// What the service has launched; a test plays the part of the process.
struct FakeServer {
    Launch launch;
    bool running = true;
    // Keeps the server running through Stop, like a process that is slow to end.
    bool ignoresStop = false;
    // What EndedWell reports, which decides whether an ended server counts as stopped or lost.
    bool endsWell = false;
};

// Holds only a reference, so the test can still inspect the FakeServer after the service has
// dropped the process.
class FakeProcess final : public ServerProcess {
public:
    explicit FakeProcess(FakeServer& server) : server(server) {}
    ~FakeProcess() override { server.running = false; }
    bool IsRunning() override { return server.running; }
    bool EndedWell() const override { return server.endsWell; }
    // A server that has already ended stays ended, whatever ignoresStop says.
    void Stop() override { server.running = server.running && server.ignoresStop; }

private:
    FakeServer& server;
};

class ServiceTest : public testing::Test {
protected:
    ServiceTest() {
        // The configuration has to be complete before Restart builds the service from it.
        config.dataFolder = folder.Path();
        config.sandbox = true;
        Restart();
    }

    // Stands for a new start of the backend: what the next service knows of earlier requests must
    // come from the data folder.
    void Restart() {
        service.reset();
        service.emplace(config, Catalogue::Read(ContentLibrary::DefaultFolder()), clock, [this](const Launch& launch) {
            return std::make_unique<FakeProcess>(servers.emplace_back(FakeServer{launch}));
        });
    }

    /// `line` is like "GET /stats/records?mapID=4".
    Response Ask(std::string_view line, const Account& as = {}, std::string body = {}) {
        const std::vector<std::string> words = Strings::Split(line, ' ');
        // The added "?" gives a path without a query a second, empty part, so that target[1]
        // exists.
        const std::vector<std::string> target = Strings::Split(words[1] + "?", '?');
        Request request{words[0], target[0], {}, as.token, std::move(body)};
        for (const std::string& pair : Strings::Split(target[1], '&')) {
            // "mapID=4" becomes the key "mapID" with the value "4". Without "=" the whole text
            // serves as both, because npos + 1 wraps to 0.
            request.query.emplace(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
        }
        return service->Handle(request);
    }

    // For requests that should succeed. A wrong status is recorded as a failure but does not end
    // the test, and refusals are examined through Ask instead.
    Json DataOf(std::string_view line, const Account& as = {}, std::string body = {}) {
        const Response response = Ask(line, as, std::move(body));
        EXPECT_EQ(response.status, 200) << line << ": " << response.body.Dump();
        return response.body["data"];
    }

    static std::string Body(std::initializer_list<Json::Member> members) { return Json::Object(members).Dump(); }

    // The installation decides the key, so calling this again with the same one logs in to the
    // same account.
    Account Guest(const std::string& installation, const std::string& name = "") {
        const Json user =
            DataOf("POST /reglog", {},
                   Body({{"login_type", "guest"}, {"name", name}, {"code", "key of installation " + installation}}));
        return {user["user_id"].AsInt(), user["token"].AsString()};
    }

    // Reads the mail from the outbox folder. "code is " has 8 characters, and the code is the 6
    // after them.
    std::string MailedCode(const std::string& email) {
        const std::string mail = Files::ReadText(folder / ("outbox/" + email + ".txt"));
        return mail.substr(mail.find("code is ") + 8, 6);
    }

    // The amount is text with two decimals, so the tests compare it exactly, as in "50.00".
    std::string Money(const Account& account) { return DataOf("GET /me", account)["money"].AsString(); }
    Json Inventory(const Account& account) { return DataOf(fmt::format("GET /user/inventory?userID={}", account.id)); }

    /// Offers the account's first item; returns the body that names the offer.
    std::string Offer(const Account& seller, double price) {
        DataOf("POST /market/sell_item", seller,
               Body({{"user_inventory_id", Inventory(seller).At(0)["user_inventory_id"]}, {"price", price}}));
        // Takes the first offer in the list, so the seller should have no other.
        return DataOf("GET /market/selling_items_for_current_user", seller).At(0).Dump();
    }

    // Returns the whole body, because the status, the port and an error stand beside each other at
    // its top level.
    Json Search(const Account& player, const char* mode) {
        return Ask("POST /get_server_details", player, Body({{"gamemode", mode}})).body;
    }

    // Speaks as the launched server, with the secret key that the service put into its
    // environment.
    void Report(const FakeServer& server, const char* route, Json body) {
        body.Set("secret_key", server.launch.environment.at("GAME_SERVER_SECRET_KEY"));
        DataOf(fmt::format("PUT /game_server/{}", route), {}, body.Dump());
    }

    LogWatcher log;
    TempFolder folder;
    Config config;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // A deque, since growing at the end leaves references to its elements valid, and each
    // FakeProcess holds one.
    std::deque<FakeServer> servers;
    // Declared last so that it is destroyed first: its processes still write to their FakeServer
    // when they go.
    std::optional<Service> service;
};

TEST_F(ServiceTest, AGuestIsBoundToItsKeyNotItsNickname) {
    const Account ann = Guest("A", "Ann");
    // The nickname differs only in case and is already taken, so this account gets a "Guest" name
    // instead.
    const Account impostor = Guest("B", "ann");
    EXPECT_NE(impostor.id, ann.id);
    EXPECT_THAT(DataOf("GET /me", impostor)["user"]["name"].AsString(), HasSubstr("Guest"));

    Restart();
    // No nickname is given here; the key alone leads back to the account, and the old token still
    // works below.
    EXPECT_EQ(Guest("A").id, ann.id);
    EXPECT_EQ(DataOf("GET /me", ann)["user"]["name"], "Ann");
    // The service is gone before its database file is read.
    service.reset();
    EXPECT_THAT(Files::ReadText(folder / "backend.sqlite"),
                AllOf(Not(HasSubstr(ann.token)), Not(HasSubstr("installation"))));
}

TEST_F(ServiceTest, AJoinTicketTellsAServerWhoJoinsAndOpensNothingElse) {
    const Account ann = Guest("A", "Ann");
    // The ticket is the hash of the login token.
    const Account ticket{ann.id, HashOf(ann.token)};
    for (const Account& shown : {ticket, ann}) {
        EXPECT_EQ(Ask("GET /user/get_user_from_jwt", shown).body["user"]["user_id"], ann.id);
    }
    // Hashing once more yields nothing usable: only the token and its direct hash are accepted.
    EXPECT_EQ(Ask("GET /user/get_user_from_jwt", {ann.id, HashOf(ticket.token)}).status, 401);
    for (const char* line : {"GET /me", "DELETE /delete_account", "POST /market/sell_item"}) {
        EXPECT_EQ(Ask(line, ticket).status, 401) << line;
    }
    // The login token still works, so the refused deletion really did nothing.
    EXPECT_EQ(Money(ann), "50.00");
}

TEST_F(ServiceTest, AMailedCodeWorksOnceExpiresAndCannotBeGuessedAt) {
    const auto login = [&](std::string code) {
        return Ask("POST /reglog", {}, Body({{"email", "Ann@example.org"}, {"code", code}})).body;
    };
    // An empty code asks for a mail, and the answer must not contain a token yet. The mail is
    // filed under the address in lower case.
    const auto freshCode = [&] {
        EXPECT_FALSE(login("")["data"].Has("token"));
        return MailedCode("ann@example.org");
    };

    const std::string used = freshCode();
    EXPECT_EQ(login(used)["data"]["email"], "ann@example.org");
    // The same code again finds nothing, as the first login used it up.
    EXPECT_EQ(login(used)["error"], "sql: no rows in result set");

    const std::string stale = freshCode();
    clock->Advance(601);
    EXPECT_EQ(login(stale)["error"], "wrong code");
    for (int guess = 0; guess < 4; ++guess) EXPECT_EQ(login("guess")["error"], "wrong code");
    // The stale code and four guesses make five wrong ones, after which even a correct code is
    // refused for a while.
    EXPECT_EQ(login(freshCode())["error"], "maximum number of attempts reached try after: 2027-01-15T08:15:00Z");

    clock->Advance(300);
    EXPECT_TRUE(login(freshCode()).Has("data"));
}

TEST_F(ServiceTest, OfTwoBuyersOneWinsAndOnlyTheTaxLeavesCirculation) {
    const Account seller = Guest("S"), first = Guest("1"), second = Guest("2");
    const std::string offer = Offer(seller, 12.5);
    // An account starts with three items, and the offered one leaves the inventory at once.
    EXPECT_EQ(Inventory(seller).Items().size(), 2u);

    // Both requests run at the same time on two threads, so either buyer may win, and the checks
    // below follow whoever did.
    auto race = std::async(std::launch::async, [&] { return Ask("POST /market/buy_item", first, offer).status; });
    const bool secondWon = Ask("POST /market/buy_item", second, offer).status == 200;
    // Unequal means that exactly one succeeded.
    EXPECT_NE(race.get() == 200, secondWon);
    // The buyer pays 12.50 and the seller gets 10.00 of it, so 50.00 becomes 60.00 and 2.50 is the
    // tax.
    EXPECT_EQ(Money(seller), "60.00");
    EXPECT_EQ(Money(secondWon ? second : first), "37.50");
    EXPECT_EQ(Money(secondWon ? first : second), "50.00");
    EXPECT_EQ(Inventory(secondWon ? second : first).Items().size(), 4u);
}

TEST_F(ServiceTest, ARefusedRequestSaysWhyAndChangesNothing) {
    const Account ann = Guest("A", "Ann"), bob = Guest("B");
    // At 99 the offer costs more than Bob's 50.00, which the purchase below runs into.
    const std::string offer = Offer(ann, 99);
    const std::string annsItem = Inventory(ann).At(0).Dump();
    // Lets a case name someone else's item, or a price that is negative, finer than a cent or far
    // too large.
    const auto sale = [&](const Account& owner, Json price) {
        return Body({{"user_inventory_id", Inventory(owner).At(0)["user_inventory_id"]}, {"price", price}});
    };
    // The request, who sends it, its body and the expected status. The bodies are built before the
    // first request is sent.
    const std::tuple<const char*, Account, std::string, int> cases[] = {
        {"GET /me", {0, "forged"}, "", 401},
        {"GET /nowhere", bob, "", 404},
        {"POST /reglog", {}, "{\"email\": ", 400},
        {"POST /reglog", {}, "[1]", 400},
        {"POST /reglog", {}, Body({{"login_type", "guest"}, {"name", "Ann"}}), 400},
        {"POST /reglog", {}, Body({{"email", "../../x@example.org"}}), 400},
        {"PUT /update_username", bob, Body({{"name", "Bøb"}}), 400},
        {"PUT /update_username", bob, Body({{"name", "ANN"}}), 409},
        {"PUT /inventory", bob, annsItem, 404},
        {"POST /inventory/open_case", bob, annsItem, 404},
        {"POST /inventory/open_case", bob, Inventory(bob).At(2).Dump(), 409},
        {"POST /market/sell_item", bob, sale(ann, 5), 404},
        {"POST /market/sell_item", bob, sale(bob, -5), 400},
        {"POST /market/sell_item", bob, sale(bob, 1.005), 400},
        {"POST /market/sell_item", bob, sale(bob, 1e300), 400},
        {"POST /market/buy_item", bob, offer, 409},
        {"POST /market/buy_item", ann, offer, 403},
        {"DELETE /market/delete", bob, offer, 403},
        {"POST /payment/apple", bob, Body({{"user_id", ann.id}, {"product_id", kSmallPack}, {"purchase_token", "t"}}),
         403},
        {"POST /event/send", bob, Body({{"type", "big"}, {"metadata", std::string(5000, 'x')}}), 413},
        {"GET /stats/ratings?userID=1&limit=5&type=money", {}, "", 400},
        {"POST /get_server_details", bob, Body({{"gamemode", "tdm"}, {"maps", Json::Array({"../Hangar"})}}), 400},
        {"PUT /game_server/update_status", bob, Body({{"secret_key", ""}, {"status", "started"}}), 401},
    };
    for (const auto& [line, as, body, status] : cases) {
        const Response response = Ask(line, as, body);
        EXPECT_EQ(response.status, status) << line << " " << body;
        EXPECT_NE(response.body["error"].Or(""), "") << line;
    }
    // Bob's money and items and Ann's offer are as they were before the refusals.
    EXPECT_EQ(Money(bob), "50.00");
    EXPECT_EQ(Inventory(bob).Items().size(), 3u);
    EXPECT_EQ(DataOf("GET /market/list/", bob).At(0)["min_price"], "99.00");
}

TEST_F(ServiceTest, PaymentsAndRewardsAreCreditedOnceAndOnlyInTheSandbox) {
    const Account ann = Guest("A");
    const auto payAndWatch = [&](const char* token) {
        // The answers are not checked, because some of these requests are meant to be refused.
        Ask("POST /payment/google", ann,
            Body({{"user_id", ann.id}, {"product_id", kSmallPack}, {"purchase_token", token}}));
        Ask("POST /activate_reward", ann);
    };
    payAndWatch("first");
    payAndWatch("first");
    // 50.00 plus 100.00 for the pack and 10.00 for the reward. The repeated round adds neither.
    EXPECT_EQ(Money(ann), "160.00");

    config.sandbox = false;
    Restart();
    // The token is new and time has passed, so the requests are not mere repeats of the earlier
    // ones.
    clock->Advance(60);
    payAndWatch("second");
    EXPECT_EQ(Money(ann), "160.00");
}

TEST_F(ServiceTest, AFullDiskFailsAChangeWholeAndLosesNothingSaved) {
    const Account ann = Guest("A");
    const auto pay = [&](const char* token) {
        return Ask("POST /payment/google", ann,
                   Body({{"user_id", ann.id}, {"product_id", kSmallPack}, {"purchase_token", token}}));
    };
    EXPECT_EQ(pay("first").status, 200);

    // On a full disk every page that the database writes fails.
    log.ExpectError("POST /payment/google");
    // The limit ends with the lambda, so the service can write again from the restart on.
    const Response refused = [&] {
        const FileSizeLimit fullDisk(1);
        return pay("second");
    }();
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.body["error"], "the backend failed");

    // A new service shows what really reached the disk.
    Restart();
    EXPECT_EQ(Money(ann), "150.00") << "the first payment stays, and nothing of the second was kept";
    // The same purchase token is accepted now, so the failure left no record of it.
    EXPECT_EQ(pay("second").status, 200) << "so the failed one can be repeated";
    EXPECT_EQ(Money(ann), "250.00");
}

TEST_F(ServiceTest, ResultsFeedHistoryRatingsAndRecordsOnce) {
    const Account ann = Guest("A", "Ann"), bob = Guest("B", "Bob");
    // The bot comes first in the list but has no time, and the doubled braces are literal ones for
    // fmt.
    const auto post = [&](double annsLap, double bobsLap) {
        DataOf("POST /game_server/match/create_stats", {},
               fmt::format(R"({{"secret_key": "{}", "match_stats": {{
            "gamemode_id": 3, "map_id": 4, "teamsInfo": [{{"playersInfo": [
                {{"user": {{"user_id": -1, "name": "Bot1"}}}},
                {{"user": {{"user_id": {}, "name": "Ann"}}, "time": {}, "kills": 1}},
                {{"user": {{"user_id": {}, "name": "Bob"}}, "time": {}, "kills": 3}}]}}]}}}})",
                           service->ServerKey(), ann.id, annsLap, bob.id, bobsLap));
    };
    post(83.25, 90);
    post(95, 80);
    // An exact repeat of the second result, which must count only once.
    post(95, 80);

    const Json history = DataOf(fmt::format("GET /game_server/match/last_matches?userID={}", ann.id));
    ASSERT_EQ(history.Items().size(), 2u);
    // The newest match comes first: there Bob's 80 beats Ann's 95.
    EXPECT_EQ(history.At(0)["placement"], 2);
    // In the first match the bot is placed last, as it has no time.
    EXPECT_EQ(history.At(1)["team_results"].At(2)["name"], "Bot1");
    const Json records = DataOf("GET /stats/records?mapID=4");
    // One best time for each player, fastest first; Ann keeps her 83.25 from the first match.
    EXPECT_EQ(records.At(0)["time"], 80);
    EXPECT_EQ(records.At(1)["time"], 83.25);
    const Json rating = DataOf(fmt::format("GET /stats/ratings?userID={}&type=total_kills&limit=1", ann.id));
    // Bob has 3 + 3 kills and Ann 1 + 1. The limit of 1 covers Bob's row, and Ann's is added
    // because she is the user asked about.
    EXPECT_EQ(
        rating.Dump(),
        R"([{"position":1,"user_id":2,"name":"Bob","score":6},{"position":2,"user_id":1,"name":"Ann","score":2}])");
}

TEST_F(ServiceTest, PlayersShareAServerUntilItIsFullAndADeadOneIsForgotten) {
    config.launcher.maxServers = 2;
    Restart();
    const Account ann = Guest("A");
    const Json first = Search(ann, "tdm");
    EXPECT_EQ(first["status"], "init");
    Report(servers[0], "update_status", Json::Object({{"status", "warmup"}}));
    // Nine more players join Ann, which makes ten and fills the server, so the eleventh is sent to
    // another port.
    for (int player = 2; player <= 10; ++player)
        EXPECT_EQ(Search(Guest(std::to_string(player)), "tdm")["status"], "warmup");
    EXPECT_NE(Search(Guest("11"), "tdm")["host_port"], first["host_port"]);
    // Ann is still counted on the full server and is led back to it.
    EXPECT_EQ(Search(ann, "tdm")["host_port"], first["host_port"]);
    // Two servers are running, which is the limit set above.
    EXPECT_EQ(Search(ann, "survival")["error"], "all servers are busy");

    servers[0].running = false;
    // The ended server no longer counts towards the limit. This launch is servers[2], because the
    // deque also keeps those that have ended.
    EXPECT_EQ(Search(ann, "survival")["map"], "Wilderness");
    const std::string world = servers[2].launch.environment.at("XDG_DATA_HOME") + "/world.dat";
    Files::Write(world, "saved");
    // servers[2] has not reported a status in this time, so the next search gives it up and
    // launches servers[3].
    clock->Advance(121);
    Search(ann, "survival");
    EXPECT_FALSE(servers[2].running) << "it never came up";
    // The replacement finds the saved world in its own data folder.
    EXPECT_EQ(Files::ReadText(servers[3].launch.environment.at("XDG_DATA_HOME") + "/world.dat"), "saved");
}

TEST_F(ServiceTest, AServerThatEndsBeforeItsMatchIsOverIsLostOnlyIfItFailed) {
    const Account ann = Guest("A");
    Search(ann, "survival");
    Search(ann, "tdm");
    // Asserted, because the lines below index both servers.
    ASSERT_THAT(servers, testing::SizeIs(2));
    servers[0].endsWell = true;  // as one stopped by its operator, having saved
    servers[0].running = servers[1].running = false;
    // A search for another mode is enough for the service to notice the two that ended.
    Search(ann, "bhop");
    // Counts the log lines about one server, told apart by its port.
    const auto line = [&](const char* says, const FakeServer& server) {
        return log.Count(fmt::format("The server on port {} {}", server.launch.environment.at("GAME_HOST_PORT"), says));
    };
    EXPECT_EQ(line("has stopped", servers[0]), 1);
    EXPECT_EQ(line("is lost", servers[1]), 1);
}

TEST_F(ServiceTest, AnEndingServerGetsNoPlayersAndALastingWorldIsWaitedFor) {
    const Account ann = Guest("A");
    EXPECT_THAT(Search(ann, "bhop")["maps"].Items(), testing::SizeIs(2)) << "the next search wishes for these";
    Search(ann, "survival");
    for (FakeServer& server : servers) {
        server.ignoresStop = true;
        // The late "started" must not reopen a server that has announced its end.
        for (const char* status : {"end_match", "started"})
            Report(server, "update_status", Json::Object({{"status", status}}));
    }
    clock->Advance(121);
    // A new server can take over this mode while the old one is still ending.
    EXPECT_EQ(Search(ann, "bhop")["status"], "init");
    // The old survival server still runs, so the player is told of its ending and no second one is
    // launched.
    EXPECT_EQ(Search(ann, "survival")["status"], "end_match");

    servers[1].running = false;
    EXPECT_EQ(Search(ann, "survival")["status"], "init");
    // The launches were bhop, survival, bhop, survival, so servers[3] follows servers[1] and takes
    // over its data folder.
    EXPECT_EQ(servers[3].launch.environment.at("XDG_DATA_HOME"), servers[1].launch.environment.at("XDG_DATA_HOME"));
}

TEST_F(ServiceTest, OnlyThoseWhoBeganABattleRoyaleAndAreStillInItReturnToIt) {
    const Account alive = Guest("A"), dead = Guest("D");
    Search(alive, "battle_royale");
    // Both players are reported as accepted before the start, though only one of them searched.
    Report(servers[0], "update_users",
           Json::Object({{"action", "match_accepted"}, {"user_ids", Json::Array({alive.id, dead.id})}}));
    Report(servers[0], "update_status", Json::Object({{"status", "started"}}));
    Report(servers[0], "update_users",
           Json::Object({{"action", "rejoin_false"}, {"user_ids", Json::Array({dead.id})}}));
    // A match that has started takes no newcomer, so a new server is launched.
    EXPECT_EQ(Search(Guest("N"), "battle_royale")["status"], "init");
    // Having been reported with "rejoin_false", this player is treated like a newcomer.
    EXPECT_EQ(Search(dead, "battle_royale")["status"], "init");
    EXPECT_EQ(Search(alive, "battle_royale")["status"], "started");
}

}  // namespace
}  // namespace Torvane::Testing
