/*
 * Turns a request into an answer by way of a table that maps method and path to a handler and to
 * who may call it. Handle gathers what a handler needs into a Call; Serve then finds the route,
 * parses the body, checks the caller and runs the handler, under one mutex and inside one
 * transaction. The body is parsed before the check because a game server shows its key there.
 * Sweep takes the same mutex, as it works on the same matchmaker.
 */
#include "backend/Service.h"

#include "backend/Routes.h"
#include "backend/Secrets.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Torvane::Backend {

using namespace Engine;

namespace {

/// A joiner is a game server asking whom a player's join ticket stands for: the hash of a token, which it accepts in
/// place of the token and which no other route accepts.
enum class Caller { Anybody, Player, Joiner, Server };

struct Route {
    std::string_view method;
    std::string_view path;
    Caller caller;
    Json (*serve)(Call&);
};

using enum Caller;

// Paths are compared whole, so the slash that ends "/market/list/" belongs to it. The first match
// is taken.
constexpr Route kRoutes[] = {
    {"POST", "/reglog", Anybody, Accounts::Login},
    {"GET", "/me", Player, Accounts::Me},
    {"PUT", "/update_email", Player, Accounts::UpdateEmail},
    {"PUT", "/update_username", Player, Accounts::UpdateName},
    {"DELETE", "/delete_account", Player, Accounts::Delete},
    {"GET", "/country", Anybody, Accounts::Countries},
    {"GET", "/settings/for_device", Player, Accounts::ReadSettings},
    {"POST", "/settings/upsert", Player, Accounts::StoreSettings},
    {"POST", "/event/send", Player, Accounts::RecordEvent},
    {"GET", "/user/get_user_from_jwt", Joiner, Accounts::CheckToken},

    {"GET", "/user/inventory", Anybody, Items::List},
    {"PUT", "/inventory", Player, Items::Equip},
    {"GET", "/inventory/get_case", Player, Items::ShowCase},
    {"POST", "/inventory/open_case", Player, Items::OpenCase},
    {"POST", "/activate_reward", Player, Items::ClaimAdReward},
    {"POST", "/payment/google", Player, Items::CreditPayment},
    {"POST", "/payment/apple", Player, Items::CreditPayment},

    {"GET", "/market/list/", Player, Market::Overview},
    {"GET", "/market/list/get_item", Player, Market::OffersOfItem},
    {"GET", "/market/selling_items_for_current_user", Player, Market::OwnOffers},
    {"POST", "/market/sell_item", Player, Market::Sell},
    {"POST", "/market/buy_item", Player, Market::Buy},
    {"DELETE", "/market/delete", Player, Market::Withdraw},

    {"GET", "/stats/ratings", Anybody, Statistics::Ratings},
    {"GET", "/stats/records", Anybody, Statistics::Records},
    {"GET", "/game_server/match/last_matches", Anybody, Statistics::LastMatches},
    {"POST", "/game_server/match/create_stats", Server, Statistics::RecordMatch},

    {"POST", "/get_server_details", Player, Matchmaker::FindServer},
    {"PUT", "/game_server/update_status", Server, Matchmaker::UpdateStatus},
    {"PUT", "/game_server/update_users", Server, Matchmaker::UpdateUsers},
};

const Route& RouteOf(const Request& request) {
    for (const Route& route : kRoutes) {
        if (route.path == request.path && route.method == request.method) return route;
    }
    throw Refusal{kNotFound, "no such route"};
}

// Sets call.userId for Player and Joiner only; handlers open to Anybody or Server get no user id
// from here.
void Authenticate(Call& call, Caller caller) {
    if (caller == Player || caller == Joiner) {
        const std::string& shown = call.request.bearerToken;
        // The table holds hashes. For a token T with the hash H, a Player must show T, while a
        // Joiner may show T or H, because the second placeholder compares the shown text as it is.
        const Json owner = caller == Player
                               ? call.db.One("SELECT user_id FROM tokens WHERE hash = ?", {HashOf(shown)})
                               : call.db.One("SELECT user_id FROM tokens WHERE hash IN (?, ?)", {HashOf(shown), shown});
        if (owner.IsNull()) throw Refusal{kUnauthorized, "the login is not valid"};
        call.userId = owner["user_id"].AsInt();
    } else if (caller == Server) {
        // A missing key reads as empty, which cannot match serverKey, since ReadServerKey refuses
        // an empty one.
        const std::string key = call.body["secret_key"].Or("");
        if (HashOf(key) != HashOf(call.serverKey) && !call.matchmaker.KnowsKey(key)) {
            throw Refusal{kUnauthorized, "the server key is not valid"};
        }
    }
}

std::string ReadServerKey(const std::string& dataFolder) {
    const std::string path = dataFolder + "/server.key";
    // Made once and then reused, so that servers set up by hand can keep their key when the
    // backend restarts. The line break is trimmed off again below.
    if (!Files::Exists(path)) Files::Write(path, NewSecret() + "\n", Files::Access::OwnerOnly);
    std::string key(Strings::Trim(Files::ReadText(path)));
    if (key.empty()) Fail("{} is empty", path);
    return key;
}

}  // namespace

// A missing parameter and one given without a value both read as empty.
std::string Call::Text(const std::string& name) const {
    const auto found = request.query.find(name);
    return found == request.query.end() ? "" : found->second;
}

int Call::Number(const std::string& name) const {
    const std::optional<int> number = Strings::Parse<int>(Text(name));
    if (!number) throw Refusal{kBadRequest, name + " must be a number"};
    return *number;
}

// Members are set in the order in which the class declares them. config has to come first, because
// the key, the mailer and the database are made from it; the parameter has another name so that
// config here means the member and not the argument already moved from.
Service::Service(Config chosen, Catalogue catalogue, std::shared_ptr<Clock> clock, Matchmaker::Launcher launcher)
    : config(std::move(chosen)),
      catalogue(std::move(catalogue)),
      clock(std::move(clock)),
      serverKey(ReadServerKey(config.dataFolder)),
      database(config.dataFolder + "/backend.sqlite"),
      matchmaker(std::move(launcher)) {}

Response Service::Handle(const Request& request) {
    Call call{request, config, catalogue, serverKey, database, matchmaker, static_cast<std::int64_t>(clock->Unix())};
    try {
        const Response response = Serve(call);
        // Runs after Serve has released the lock, so a slow mail does not hold up other requests.
        // The changes are committed by then: a failed mail alters the answer but not the database.
        const bool mailFailed = response.status == kOk && call.mail && !mailer.Send(*call.mail);
        return mailFailed ? Failure(kUnavailable, "the mail could not be sent") : response;
    } catch (const std::exception& error) {
        Log::Error("{} {}: {}", request.method, request.path, error.what());
        return Failure(kInternalError, "the backend failed");
    }
}

Response Service::Serve(Call& call) {
    // Locals are destroyed in reverse order, so the transaction has ended before the lock lets the
    // next request in.
    const std::scoped_lock lock(mutex);
    Database::Transaction transaction(database);
    try {
        const Route& route = RouteOf(call.request);
        if (!call.request.body.empty()) call.body = Json::Parse(call.request.body, "the body");
        Authenticate(call, route.caller);
        Response response{kOk, route.serve(call)};
        transaction.Commit();
        return response;
    } catch (const Refusal& refusal) {
        // A refusal leaves its changes uncommitted unless the handler asked to keep what it wrote
        // before refusing.
        if (refusal.keepChanges) transaction.Commit();
        return Failure(refusal.status, refusal.error);
    } catch (const Error& error) {
        return Failure(kBadRequest, error.what());
    }
}

void Service::Sweep() {
    const std::scoped_lock lock(mutex);
    matchmaker.Sweep(static_cast<std::int64_t>(clock->Unix()));
}

}  // namespace Torvane::Backend
