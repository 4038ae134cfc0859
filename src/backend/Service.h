#pragma once

#include <mutex>

#include "backend/Matchmaker.h"
#include "engine/base/Clock.h"

namespace Torvane::Backend {

struct Response {
    int status;
    Json body;
};

/// The backend without its sockets. Requests may come from any thread; they are served one at a time, each in one
/// transaction that is on the disk before the answer leaves.
class Service {
public:
    /// Makes the database and the server key in the data folder if they are missing.
    Service(Config config, Catalogue catalogue,
            std::shared_ptr<Engine::Clock> clock = std::make_shared<Engine::SystemClock>(),
            Matchmaker::Launcher launcher = LaunchProcess);

    Response Handle(const Request& request);
    /// To be called now and then, so that ended servers are noticed without a request.
    void Sweep();

    /// What a server that somebody hosts by hand reports with.
    const std::string& ServerKey() const { return serverKey; }

private:
    Response Serve(Call& call);

    const Config config;
    const Catalogue catalogue;
    const std::shared_ptr<Engine::Clock> clock;
    const std::string serverKey;

    Mailer mailer{config};

    std::mutex mutex;
    Database database;
    Matchmaker matchmaker;
};

inline Response Failure(int status, std::string error) { return {status, Json::Object({{"error", std::move(error)}})}; }

}  // namespace Torvane::Backend
