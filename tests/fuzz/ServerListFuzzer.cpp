#include "engine/base/Files.h"
#include "fuzz/Fuzzer.h"
#include "game/core/Constraints.h"
#include "game/core/app/Settings.h"
#include "game/network/FixedString.h"
#include "game/ui/menu/UIServerManager.h"
#include "support/UiDriver.h"

namespace Torvane::Testing {
namespace {

constexpr int kPatience = 120;  ///< Frames.

/// Replies to the probes of a client's server list, from an impostor on the port of a real server. The seeds are that
/// server's own reply and one from an older version. Each input is the one reply to a fresh probe, which the list
/// starts as a player does who adds the server.
class ServerListFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        StartServer({.peaceful = true});
        const std::uint16_t port = Settings::GetInstance().SrvPort;
        RawClient& probe = ConnectRaw();
        Require(StepUntil([&] { return probe.IsConnected(); }), "the probe has connected");
        probe.Send(Bytes{Constraints::PACKET_PING, 1, 0, 0, 0});
        Require(StepUntil([&] { return !probe.received.empty(); }), "the server has answered the probe");
        std::vector<Bytes> seeds = probe.received;
        ByteWriter older;
        older.WriteU8(Constraints::PACKET_PING);
        for (const char* text : {"0.9", "1", "2", "tdm", "Hangar", "easy"}) kFixedString32.Write(older, text);
        seeds.push_back(older.Data());
        Stop(Server());

        impostor = network.CreateTransport({});
        Require(impostor->Listen(Engine::NetworkAddress::Loopback(port)), "the server has given up its port");
        client = &Launch({}, files.Path());
        Click("Button Offline");
        Click("Button Game Mode");
        Click("Button Servers");
        ui.Fill("Input Name", "Impostor");
        ui.Fill("Input IP", "127.0.0.1");
        ui.Fill("Input Port", std::to_string(port));
        manager = &UiDriver::Get<UIServerManager>("Servers List");
        // What the real server said shows, so the inputs reach the list as its replies would.
        Feed(seeds.at(0));
        Require(UiDriver::TextOf("Item Server/Text Map") == "Hangar", "the list shows the server's own reply");
        return seeds;
    }

    void Feed(ByteView input) override {
        manager->DeleteServer(0);
        manager->AddServer();
        Engine::ConnectionId connection = 0;
        for (int frame = 0; frame < kPatience && connection == 0; ++frame) connection = (Pump(), impostor->Accept());
        bool asked = false;
        for (int frame = 0; frame < kPatience && connection != 0 && !asked; ++frame) {
            Pump();
            while (const auto event = impostor->PopEvent(connection))
                asked |= event->kind == Engine::TransportEvent::Kind::Data;
        }
        Require(asked, "the server list has probed");
        impostor->Send(connection, input);
        Pump();
        Pump();
        impostor->Disconnect(connection);
    }

private:
    static void Require(bool happened, std::string_view what) {
        if (!happened) Engine::Fail("timed out waiting until {}", what);
    }

    /// As soon as it shows, and has had the time to start.
    void Click(std::string_view name) {
        Require(StepUntil([&] { return client->Use(), UiDriver::IsShown(name); }), name);
        Pass(0.1);
        if (UiDriver::IsShown("UI Lang")) ui.Click("English");
        ui.Click(name);
    }

    void Pass(double seconds) {
        StepSeconds(seconds);
        client->Use();
    }

    void Pump() {
        Step();
        client->Use();
        impostor->Update(clock->Monotonic());
    }

    TempFolder files;
    GameProcess* client = nullptr;
    UiDriver ui{[this] { Pump(); }};
    std::unique_ptr<Engine::Transport> impostor;
    UIServerManager* manager = nullptr;
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<ServerListFuzzer>(); }

}  // namespace Torvane::Testing
