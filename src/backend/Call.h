#pragma once

#include <map>

#include "backend/Catalogue.h"
#include "backend/Database.h"
#include "backend/Mailer.h"

namespace Torvane::Backend {

class Matchmaker;

struct Request {
    std::string method;
    std::string path;  ///< Below "/api/v1".
    std::multimap<std::string, std::string> query;
    std::string bearerToken;
    std::string body;
    std::string peerAddress = "127.0.0.1";
};

enum Status : int {
    kOk = 200,
    kBadRequest = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kNotFound = 404,
    kConflict = 409,
    kTooLarge = 413,
    kTooManyRequests = 429,
    kInternalError = 500,
    kUnavailable = 503,
};

/// Thrown by a route that turns a request down. What the route had changed is undone, unless it says otherwise.
struct Refusal {
    Status status;
    std::string error;
    bool keepChanges = false;
};

/// One request inside its transaction: all that a route may use. An Engine::Error from it, such as a member of the
/// wrong kind in the body, is the caller's fault.
struct Call {
    /// The first value of a query parameter; empty if there is none.
    std::string Text(const std::string& name) const;
    /// Refuses the request unless it is a whole number.
    int Number(const std::string& name) const;

    const Request& request;
    const Config& config;
    const Catalogue& catalogue;
    const std::string& serverKey;
    Database& db;
    Matchmaker& matchmaker;
    std::int64_t now;  ///< Unix time.

    Json body;
    int userId = 0;            ///< On a player's route: whose token it is.
    std::optional<Mail> mail;  ///< Sent once the changes are stored.
};

/// The envelope of a success.
inline Json Data(Json payload) { return Json::Object({{"data", std::move(payload)}}); }
inline Json StatusData(const char* status = "ok") { return Data(Json::Object({{"status", status}})); }

/// Hundredths of a coin as "12.50".
inline std::string FormatMoney(std::int64_t hundredths) {
    return fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
}
inline constexpr std::int64_t kHundredths = 100;

}  // namespace Torvane::Backend
