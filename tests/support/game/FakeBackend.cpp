/*
 * Answers the program's HTTP requests inside the test. Serve installs a Client in the current
 * runtime; its Send has Answer decide the reply at once and queues it, and BeginFrame delivers it
 * in a later frame, or a time-out in its place. Answer also records each request in the list that
 * the queries at the end filter by path. Clients of several runtimes can share that list, the
 * latency and the intercept, since each holds a reference to the FakeBackend that made it.
 */
#include "support/game/FakeBackend.h"

#include "engine/base/Strings.h"
#include "game/core/app/Settings.h"
#include "game/online/User.h"

#include <map>

namespace Torvane::Testing {
namespace {

/// The account whose token, or join ticket where a server checks a joining player, was shown.
std::optional<int> AccountOf(const std::string& shown, bool takesTickets) {
    // The parsed number must give back the very text shown. A bare "7" parses to 7, but TokenOf(7)
    // is "token-7", so it does not pass as a token.
    if (const auto id = Strings::Parse<int>(Strings::Replace(shown, "token-", ""));
        id && shown == FakeBackend::TokenOf(*id))
        return id;
    // Built once, at the first text that is not a token, by making the ticket of each id from 1 to
    // 10,000. The ticket of a higher id is unknown here.
    static const std::map<std::string, int> tickets = [] {
        std::map<std::string, int> byTicket;
        for (int id = 1; id <= 10'000; ++id) {
            User user;
            user.token = FakeBackend::TokenOf(id);
            byTicket.emplace(user.JoinTicket(), id);
        }
        return byTicket;
    }();
    const auto ticket = takesTickets ? tickets.find(shown) : tickets.end();
    return ticket == tickets.end() ? std::nullopt : std::optional(ticket->second);
}

}  // namespace

class FakeBackend::Client final : public Engine::HttpClient, public Engine::System {
public:
    explicit Client(FakeBackend& backend) : backend(backend) {}

    std::shared_ptr<Engine::HttpTransfer> Send(Engine::HttpRequest request) override {
        auto transfer = std::make_shared<Engine::HttpTransfer>();
        const double wait = std::min(backend.latency, request.timeout);
        // Answer runs at sending, so a request that later times out is recorded and intercepted
        // too. With a latency of 5 and a time-out of 2, the wait is 2 and the transfer fails then;
        // when both are equal it is answered.
        pending.push_back({transfer, backend.Answer(request), Time::Real() + wait, wait < backend.latency});
        return transfer;
    }

    void BeginFrame() override {
        // Emptying `pending` first keeps the loop clear of whatever is pushed meanwhile, which
        // waits for the next frame.
        for (const Pending& exchange : std::exchange(pending, {})) {
            const auto transfer = exchange.transfer.lock();
            if (!transfer) continue;
            if (exchange.due > Time::Real())
                pending.push_back(exchange);
            else if (exchange.timesOut)
                transfer->Finish("Timeout was reached");
            else
                transfer->Answer(exchange.reply.status, exchange.reply.body);
        }
    }

private:
    struct Pending {
        // Does not keep the transfer alive: once the caller lets go of it, the reply is dropped
        // without being delivered.
        std::weak_ptr<Engine::HttpTransfer> transfer;
        Reply reply;
        double due;
        bool timesOut;
    };

    FakeBackend& backend;
    std::vector<Pending> pending;
};

void FakeBackend::Serve() { Engine::Runtime::Current().Provide<Engine::HttpClient>(std::make_shared<Client>(*this)); }

FakeBackend::Reply FakeBackend::Answer(const Engine::HttpRequest& sent) {
    Request request{sent.method, Strings::Replace(sent.url, Settings::GetInstance().BackendURL, ""), "", {}};
    // Any other body, an empty one included, is not parsed and leaves the default Json.
    if (sent.body.starts_with('{')) request.body = Json::Parse(sent.body);
    for (const auto& [name, value] : sent.headers)
        if (name == "Authorization") request.token = Strings::Replace(value, "Bearer ", "");
    requests.push_back(request);

    Reply reply;
    if (request.path == "/user/get_user_from_jwt" || request.path == "/me") {
        // Join tickets count on the first path alone; shown to "/me", one gets a 401.
        const std::optional<int> account = AccountOf(request.token, request.path == "/user/get_user_from_jwt");
        const int userID = account.value_or(0);
        const Json user = Json::Object({{"user_id", userID}, {"name", NameOf(userID)}, {"token", request.token}});
        const Json body = Json::Object({{"user", user}});
        reply.status = account ? 200 : 401;
        reply.body = (request.path == "/me" ? Json::Object({{"data", body}}) : body).Dump();
    }
    // The statistics are lists, and a backend that has none sends an empty one.
    if (request.path.starts_with("/stats/")) reply.body = Json::Object({{"data", Json::Array()}}).Dump();
    // Comes last, so that it sees the finished reply and can replace both status and body.
    if (intercept) intercept(request, reply);
    return reply;
}

std::vector<FakeBackend::Request> FakeBackend::RequestsTo(std::string_view path) const {
    std::vector<Request> found;
    for (const Request& request : requests)
        if (request.path == path) found.push_back(request);
    return found;
}

std::vector<std::string> FakeBackend::Statuses() const {
    std::vector<std::string> statuses;
    for (const Request& request : RequestsTo("/game_server/update_status"))
        statuses.push_back(request.body["status"].AsString());
    return statuses;
}

std::vector<std::string> FakeBackend::UserReports() const {
    std::vector<std::string> reports;
    // One report can name several users and is split up: "add" with [7, 8] gives "add 7" and "add
    // 8".
    for (const Request& request : RequestsTo("/game_server/update_users"))
        for (const Json& userID : request.body["user_ids"].Items())
            reports.push_back(request.body["action"].AsString() + " " + userID.Dump());
    return reports;
}

std::vector<Json> FakeBackend::MatchResults() const {
    std::vector<Json> results;
    for (const Request& request : RequestsTo("/game_server/match/create_stats"))
        results.push_back(request.body["match_stats"]);
    return results;
}

}  // namespace Torvane::Testing
