#pragma once

#include "engine/base/Json.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane::Testing {

/// Stands in for the backend of any number of runtimes: it records every request, knows every token that `TokenOf`
/// makes, and says yes to everything else.
class FakeBackend {
public:
    struct Request {
        std::string method;
        std::string path;  ///< Below the base address.
        std::string token;
        Engine::Json body;
    };
    struct Reply {
        int status = 200;
        std::string body = "{}";
    };

    static std::string TokenOf(int userID) { return "token-" + std::to_string(userID); }
    static std::string NameOf(int userID) { return "Player" + std::to_string(userID); }

    /// Becomes the current runtime's HTTP client. This object must outlive the runtime.
    void Serve();

    /// What servers have reported, in order: "warmup", "started", ...
    std::vector<std::string> Statuses() const;
    /// "add 7", "remove 7", ...
    std::vector<std::string> UserReports() const;
    /// The `match_stats` of each result.
    std::vector<Engine::Json> MatchResults() const;
    std::vector<Request> RequestsTo(std::string_view path) const;

    std::vector<Request> requests;
    /// Seconds that an answer takes. A request with a shorter time-out fails.
    double latency = 0;
    /// May change the reply to any request.
    std::function<void(const Request&, Reply&)> intercept;

private:
    class Client;

    Reply Answer(const Engine::HttpRequest& sent);
};

}  // namespace Torvane::Testing
