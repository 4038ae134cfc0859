#include <httplib.h>

#include <atomic>
#include <future>

#include "backend/HttpServer.h"
#include "support/TestSupport.h"

#ifdef __SANITIZE_THREAD__
/// The HTTP library comes without the thread checks, which then miss how it guards its own statics: what they report
/// from inside it is about its own memory, not about what the server shares.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
#endif

namespace Torvane::Testing {
namespace {

using namespace Backend;
using namespace Engine;

/// Stands for a launched server that runs until it is stopped.
class IdleProcess final : public ServerProcess {
public:
    bool IsRunning() override { return running; }
    bool EndedWell() const override { return true; }
    void Stop() override { running = false; }

private:
    bool running = true;
};

/// As the backend's program runs it: requests on the server's threads, more from one address than it serves at once,
/// and a sweep on the main thread, until a stop that comes while requests are still arriving.
TEST(HttpServerTest, ServesManyConnectionsAtOnceWhileSweptAndStopsUnderLoad) {
    LogWatcher log;
    TempFolder folder;
    const Config config{.port = 0, .connectionsPerAddress = 3, .sandbox = true, .dataFolder = folder.Path()};
    HttpServer server(config);
    std::atomic<int> launched = 0;
    Service service(config, Catalogue::Read(ContentLibrary::DefaultFolder()), std::make_shared<ManualClock>(),
                    [&launched](const Launch&) -> std::unique_ptr<ServerProcess> {
                        ++launched;
                        return std::make_unique<IdleProcess>();
                    });
    server.Start(service);
    const std::string origin = server.Url().substr(0, server.Url().rfind("/api/v1"));

    // Each player logs in, looks at its account, and asks for a match, which launches a server or joins one.
    const auto play = [&origin](int player) {
        httplib::Client client(origin);
        const Json guest =
            Json::Object({{"login_type", "guest"}, {"code", fmt::format("key of installation {}", player)}});
        const auto login = client.Post("/api/v1/reglog", guest.Dump(), "application/json");
        if (!login || login->status != 200) return false;
        const std::string token = Json::Parse(login->body)["data"]["token"].AsString();
        const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
        for (int i = 0; i < 3; ++i) {
            const auto me = client.Get("/api/v1/me", bearer);
            if (!me || me->status != 200) return false;
        }
        const Json search = Json::Object({{"gamemode", "tdm"}});
        const auto match = client.Post("/api/v1/get_server_details", bearer, search.Dump(), "application/json");
        return match && match->status == 200;
    };
    std::vector<std::future<bool>> players;
    for (int player = 0; player < 12; ++player) players.push_back(std::async(std::launch::async, play, player));
    for (std::future<bool>& player : players) {
        while (player.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) service.Sweep();
        EXPECT_TRUE(player.get());
    }
    EXPECT_GE(launched, 1);

    // Whatever the stop cuts short is refused or unanswered, and nothing else.
    std::vector<std::future<bool>> late;
    for (int player = 12; player < 20; ++player) late.push_back(std::async(std::launch::async, play, player));
    server.Stop();
    for (std::future<bool>& player : late) player.get();
}

}  // namespace
}  // namespace Torvane::Testing
