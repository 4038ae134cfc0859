/*
 * Runs one scenario from start to finish: it launches a backend, obtains guest tokens from it,
 * launches a dedicated server, waits until that answers a ping, and then drives simulated players
 * against it. Everything happens in one loop on the calling thread, which updates each player,
 * samples the server's CPU clock and sleeps for a millisecond. The lead-in and the measured
 * stretch use that same loop; only the second is given a meter and, on request, a tally.
 */
#include "ServerBench.h"

#include <list>
#include <thread>

#include "PacketTally.h"
#include "ProcessMeter.h"
#include "engine/net/HttpClient.h"
#include "game/core/Constraints.h"
#include "support/Program.h"
#include "support/game/RawClient.h"

namespace Torvane::Bench {

using namespace Engine;
using Testing::Eventually;
using Testing::Program;
using Testing::RawClient;

namespace {

constexpr double kSendInterval = 0.04;  ///< Two input frames a packet, as a real client sends them.
constexpr double kProbeInterval = 0.01;
constexpr std::uint8_t kGunSlot = 17;

double Now() { return SystemClock().Monotonic(); }

std::unique_ptr<Transport> NewTransport() { return Runtime::Current().Service<TransportFactory>().Create({}); }

// Listening on port 0 lets the system choose a free port. The transport is destroyed on return,
// before the server is launched with that number.
std::uint16_t FreePort() {
    const std::unique_ptr<Transport> transport = NewTransport();
    transport->Listen(NetworkAddress::Loopback(0));
    return transport->GetPort();
}

std::string NewGuestToken(const std::string& backendUrl, int number) {
    // The backend takes guest keys of 16 bytes or more; "benchmark guest 0" has 17. A different
    // number makes a different key, and so a separate account for each client.
    const Json login = Json::Object({{"login_type", "guest"}, {"code", fmt::format("benchmark guest {}", number)}});
    const auto reply = HttpClient::Current().Send(
        {"POST", backendUrl + "/reglog", {{"Content-Type", "application/json"}}, login.Dump()});
    Eventually([&] {
        // The wait has to run the runtime's frames itself, as nothing else on this thread does so
        // in the meantime.
        Runtime::Current().Frame();
        return reply->IsDone();
    });
    return Json::Parse(reply->body)["data"]["token"].AsString();
}

/// The transport repeats a lost connect only after half a second, so each try gets a connection of its own.
void AwaitProbeAnswer(std::uint16_t port) {
    std::list<RawClient> tries;
    double nextTry = 0;
    const bool answered = Eventually([&] {
        // The first try starts at once, since nextTry is 0, and more follow every 10 ms until one
        // of them is connected. Earlier tries are kept and updated, because any of them may be the
        // one that gets through.
        if (Now() >= nextTry && std::ranges::none_of(tries, &RawClient::IsConnected)) {
            tries.emplace_back(NewTransport(), port);
            nextTry = Now() + kProbeInterval;
        }
        for (RawClient& each : tries) {
            each.Update(Now());
            if (each.IsConnected()) each.Send(Bytes{Constraints::PACKET_PING});
        }
        return std::ranges::any_of(
            tries, [](const RawClient& each) { return !each.Packets(Constraints::PACKET_PING).empty(); });
    });
    if (!answered) Fail("the server never answered");
}

/// Runs, turns now and then, fires for three seconds of four and reloads in the fourth.
class Player {
public:
    Player(std::uint16_t port, std::string token) : link(NewTransport(), port), token(std::move(token)) {}

    /// Returns how many bytes have arrived. `tally` hears of each packet.
    std::size_t Play(double now, PacketTally* tally) {
        link.Update(now);
        std::size_t bytes = 0;
        // Taking the packets out leaves the list empty, so no packet is counted twice.
        for (const Bytes& packet : std::exchange(link.received, {})) {
            bytes += packet.size();
            if (tally) tally->Add(packet);
        }
        // The first bytes to arrive count as admission; until then, the login is sent again with
        // every input packet.
        admitted = admitted || bytes > 0;
        if (!link.IsConnected() || now < nextSend) return bytes;
        // Keeps to a 40 ms grid without piling up a backlog. Due at 1.00 and sent at 1.001, the
        // next is due at 1.04. Sent as late as 1.20, the next is due at 1.20, so at most one
        // packet is made up for.
        nextSend = std::max(nextSend, now - kSendInterval) + kSendInterval;
        if (!admitted) link.LogIn(token);
        // At 25 packets a second, a chance of 0.01 means a turn about every four seconds.
        if (Random::Value() < 0.01f) yaw = Random::Range(-180.0f, 180.0f);
        const std::uint16_t action = std::fmod(now, 4) < 3 ? Constraints::ACTION_ATTACK : Constraints::ACTION_RELOAD;
        const InputFrameBase frame{.ver = 1,
                                   .rot = {0, yaw},
                                   .jump = Random::Value() < 0.02f,
                                   .sprint = true,
                                   .actionID = action,
                                   .slotIndex = kGunSlot};
        // Both frames are the same, and each stands for half of the 40 ms interval.
        link.SendInputs({frame, frame});
        return bytes;
    }

    bool IsPlaying() const { return admitted && link.IsConnected(); }

private:
    RawClient link;
    std::string token;
    bool admitted = false;
    double nextSend = 0;
    float yaw = Random::Range(-180.0f, 180.0f);
};

/// Returns how many bytes the players received.
std::size_t PlayFor(double seconds, std::list<Player>& players, ProcessMeter* meter, PacketTally* tally) {
    std::size_t bytes = 0;
    // The players may be an empty list, as in a scenario without clients; the loop then still
    // samples the meter for the whole time.
    for (const double end = Now() + seconds; Now() < end;) {
        for (Player& player : players) bytes += player.Play(Now(), tally);
        if (meter) meter->Sample(Now());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bytes;
}

}  // namespace

ServerFigures Measure(const Scenario& scenario, const Options& options) {
    // Locals are destroyed in reverse order, so the server goes before the backend, and both
    // before the runtime and the folder that holds the backend's data.
    const Testing::TempFolder folder;
    const Runtime runtime({.seed = 1, .dataFolder = folder.Path()});
    // Port 0 lets the backend choose its own port, which is then read from its output.
    Files::Write(folder / "backend.json", R"({"port": 0})");
    const Program backend("torvane-backend", {}, {"--data", folder.Path()});
    const std::string backendUrl = backend.AwaitOutput("Listening on ");
    std::vector<std::string> tokens;
    tokens.reserve(scenario.clients);
    // The tokens are fetched before the server is launched, so that the logins do not count
    // towards its start-up time.
    for (int number = 0; number < scenario.clients; ++number) tokens.push_back(NewGuestToken(backendUrl, number));

    const std::uint16_t port = FreePort();
    const double launchedAt = Now();
    const Program server(
        "torvane", {"GAME_IS_SERVER=true", "GAME_MODE=" + scenario.mode, "GAME_MAP_NAME=" + scenario.map,
                    "GAME_WARMUP_TIME=4", "GAME_BACKEND_URL=" + backendUrl, fmt::format("GAME_HOST_PORT={}", port)});
    AwaitProbeAnswer(port);
    const double startUp = Now() - launchedAt;

    std::list<Player> players;
    for (const std::string& token : tokens) players.emplace_back(port, token);
    PlayFor(options.leadIn >= 0 ? options.leadIn : scenario.leadIn, players, nullptr, nullptr);
    Log::Info("Measuring the server, process {}", server.Id());
    // Created after the lead-in, so that the CPU figures leave out start-up and the opening of the
    // match.
    ProcessMeter meter(server.Id());
    PacketTally tally;
    const auto bytes =
        static_cast<double>(PlayFor(scenario.seconds, players, &meter, options.breakdown ? &tally : nullptr));
    // A lost client would lower the load and the byte count, so the scenario fails rather than
    // report figures from fewer players.
    if (!std::ranges::all_of(players, &Player::IsPlaying)) Fail("{}: a client was lost", scenario.name);
    return {meter.CpuPerTick(),
            meter.FramePercentile(0.99),
            meter.PeakMemory(),
            bytes / scenario.seconds / std::max(scenario.clients, 1),
            startUp,
            options.breakdown ? tally.Report() : std::string()};
}

}  // namespace Torvane::Bench
