/*
 * Sends mutated server packets to a real client. Seeds records what a real server sends to a
 * client that joins it, then stops both and lets a bare transport listen on the freed port. Feed
 * passes one input over that transport's connection and runs a frame, and Lure brings in a new
 * client once the old connection is gone. Seeds has to run before Feed, because it creates the
 * transport.
 */
#include "fuzz/Fuzzer.h"
#include "game/core/Constraints.h"
#include "game/core/app/Settings.h"

namespace Torvane::Testing {
namespace {

/// Packets from an impostor on the port of a real server, whose traffic makes the seeds.
class ClientFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        StartServer({.mode = "bomb_defuse"});
        const std::uint16_t port = Settings::GetInstance().SrvPort;
        std::vector<Bytes> seeds;
        // Packets to the server pass uncounted. Of the others, two in each sixteen are kept:
        // numbers 0, 1, 16, 17 and so on.
        network.filter = [&, sent = 0](std::uint16_t toPort, ByteView packet) mutable {
            if (toPort != port && sent++ % 16 < 2) seeds.emplace_back(packet.begin(), packet.end());
            return true;
        };
        GameProcess& witness = Join(7);
        witness.Say("hello");
        StepSeconds(10);
        // The filter refers to locals of this method, so it must be gone before they are.
        network.filter = nullptr;
        Stop(witness);
        Stop(Server());

        impostor = network.CreateTransport({});
        if (!impostor->Listen(Engine::NetworkAddress::Loopback(port))) Engine::Fail("the server still has its port");
        return seeds;
    }

    void Feed(ByteView input) override {
        if (impostor->GetState(connection) != Engine::ConnectionState::Connected) Lure();
        Bytes packet(input.begin(), input.end());
        // A snapshot ends with its number, and one that does not follow the last would be dropped unread.
        if (packet[0] == Constraints::PACKET_WORLD_SNAPSHOTS && packet.size() > sizeof snapshotID) {
            // The size check keeps the type byte clear of the four bytes overwritten here. The
            // count runs on across inputs and clients.
            std::memcpy(&*(packet.end() - sizeof snapshotID), &++snapshotID, sizeof snapshotID);
        }
        impostor->Send(connection, packet);
        Pump();
    }

private:
    void Lure() {
        if (victim) Stop(*victim);
        victim = &Connect(7);
        for (connection = 0; connection == 0; connection = impostor->Accept()) Pump();
    }

    void Pump() {
        Step();
        impostor->Update(clock->Monotonic());
        while (impostor->PopEvent(connection)) {
        }
    }

    std::unique_ptr<Engine::Transport> impostor;
    Engine::ConnectionId connection = 0;
    GameProcess* victim = nullptr;
    std::uint32_t snapshotID = 0;
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<ClientFuzzer>(); }

}  // namespace Torvane::Testing
