#include "engine/content/Localisation.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/stats/MatchStats.h"
#include "game/online/BackendCall.h"
#include "game/online/BackendHandler.h"

namespace Torvane {

using namespace BackendCall;

namespace {

constexpr double kTokenCheckTimeout = 10;

/// Sends one of a server's reports, with its secret key filled in.
template <class Record>
Routine Report(Request request, Record record, BackendHandler::Outcome callback, bool (*judge)(const Answer&),
               bool& warnedOfNoKey) {
    record.secret_key = Settings::GetInstance().SrvSecretKey;
    if (!record.secret_key.empty()) return Run(request.WithRecord(record), callback, judge);
    if (std::exchange(warnedOfNoKey, true)) {
        Log::Debug("Secret key is empty");
    } else {
        Log::Warning("Secret key is empty");
    }
    return Refuse(callback);
}

bool JudgeStatus(const Answer& answer) {
    if (answer.Succeeded()) {
        Log::Info("Server status was updated : {}", answer.body);
    } else {
        Log::Error("Failed to update server status : {}", answer.GetError());
    }
    return answer.Succeeded();
}

bool JudgeUsers(const Answer& answer) {
    if (IsOk(answer)) {
        Log::Info("Server user was updated : {}", answer.body);
    } else {
        Log::Error("Failed to update server user : {}", answer.status == 0 ? answer.GetError() : answer.body);
    }
    return IsOk(answer);
}

bool JudgeResult(const Answer& answer) {
    if (IsOk(answer)) {
        Log::Info("{}", answer.body);
    } else {
        Log::Info("Server user wasn't updated : {}", BodyOrStatus(answer));
    }
    return IsOk(answer);
}

bool Deny(std::string_view reason) {
    Log::Info("(SERVER AUTH):{}", reason);
    return false;
}

/// Admits the user that the answer names; otherwise says why not.
std::optional<std::string> Admit(const Answer& answer, const std::string& playerID) {
    if (!IsOk(answer)) return fmt::format("{} {}", answer.status, answer.GetError());
    auto reply = Read<AuthResponseJWT>(answer);
    if (!reply) return " Resp is null";
    if (!reply->user) return " User is null";
    const auto user = std::make_shared<User>(std::move(*reply->user));
    if (GameManager::GetInstance()->GetUser(user->user_id))
        return fmt::format(" User {} still exists and not disconnected", user->user_id);
    user->password = user->email = user->token = user->code = "";
    user->inventory = std::move(reply->items);
    GameManager::GetInstance()->SetUser(playerID, user);
    return std::nullopt;
}

std::optional<GameServerDetails> JudgeMatchmaking(const Answer& answer) {
    if (!IsOk(answer)) {
        Log::Info("Failed to get server details : {}", BodyOrStatus(answer));
        return std::nullopt;
    }
    auto details = Read<GameServerDetails>(answer);
    if (!details) Toast(Engine::Translate("SERVER_DETAILS_NULL"));
    return details;
}

bool JudgeEvent(const Answer& answer) {
    if (answer.Succeeded()) {
        Log::Info("Event sent successfully.");
    } else {
        Log::Warning("Failed to send event. Error: {}, Response: {}", answer.GetError(), answer.body);
    }
    return answer.Succeeded();
}

}  // namespace

Routine BackendHandler::GetRatings(int playerID, std::string category, unsigned limit,
                                   ListReply<UserRating> callbackOnFinish) {
    const std::string path =
        fmt::format("/stats/ratings?userID={}&type={}&limit={}", playerID, Engine::EncodeUrlComponent(category), limit);
    return Run(Request("GET", path, 10), callbackOnFinish,
               [](const Answer& answer) { return ReadPublicList<UserRating>(answer, "rankings"); });
}

Routine BackendHandler::GetRecords(int mapID, ListReply<BHOPRecord> callbackOnFinish) {
    return Run(Request("GET", fmt::format("/stats/records?mapID={}", mapID), 10), callbackOnFinish,
               [](const Answer& answer) { return ReadPublicList<BHOPRecord>(answer, "records"); });
}

Routine BackendHandler::GetMatches(int playerID, ListReply<MatchResultFinal> callbackOnFinish) {
    return Run(Request("GET", fmt::format("/game_server/match/last_matches?userID={}", playerID), 10), callbackOnFinish,
               [](const Answer& answer) { return ReadPublicList<MatchResultFinal>(answer, "matches", false); });
}

Routine BackendHandler::PostEvent(Json event) {
    if (LocalToken().empty()) Log::Warning("Token is null or empty, cannot send event.");
    return RunAsPlayer(Request("POST", "/event/send", 10).WithRecord(event), Outcome(), JudgeEvent);
}

Routine BackendHandler::GetServerDetails(GameServerDetails clientRequest, Reply<GameServerDetails> callbackOnFinish) {
    return RunAsPlayer(Request("POST", "/get_server_details", 180).WithRecord(clientRequest), callbackOnFinish,
                       JudgeMatchmaking);
}

Routine BackendHandler::UpdateServerStatus(std::string status, Outcome response) {
    return Report(Request("PUT", "/game_server/update_status", 10), Torvane::UpdateServerStatus{{}, std::move(status)},
                  response, JudgeStatus, warnedOfNoSecretKey);
}

Routine BackendHandler::UpdateServerUsersCoroutine(std::vector<int> userIDs, std::string action) {
    const UpdateServerUser record{{}, std::move(userIDs), std::move(action)};
    const RoutineHandle report = StartRoutine(
        Report(Request("PUT", "/game_server/update_users", 10), record, {}, JudgeUsers, warnedOfNoSecretKey));
    co_await report;
}

Routine BackendHandler::SendMatchResult(const MatchStats& matchStats, Outcome finished) {
    return Report(Request("POST", "/game_server/match/create_stats", 20), MatchResult{{}, matchStats.ToJson()},
                  finished, JudgeResult, warnedOfNoSecretKey);
}

Routine BackendHandler::GetUserFromJWT(std::string playerID, std::string jwtToken, Outcome action) {
    if (!Strings::IsPrintableAscii(jwtToken)) return Refuse(action, Deny(" the token is malformed"));
    return Run(Request("GET", "/user/get_user_from_jwt", kTokenCheckTimeout).WithBearer(jwtToken), action,
               [playerID, lines = denialLines](const Answer& answer) {
                   const std::optional<std::string> refusal = Admit(answer, playerID);
                   if (!refusal) return true;
                   const double now = Time::Real();
                   lines->allowance.Refill(static_cast<float>(now - std::exchange(lines->refilledAt, now)));
                   return lines->allowance.Take() ? Deny(*refusal) : false;
               });
}

}  // namespace Torvane
