/*
 * Sends each input to a running server as a packet from a joined client. Prepare does nothing
 * while both are alive, joins a new client if the connection was lost, and starts a new match if
 * the server has exited. Seeds takes its packets from the client's own send methods.
 */
#include "fuzz/Fuzzer.h"
#include "game/core/Constraints.h"
#include "game/modes/match/PlayerListManager.h"

namespace Torvane::Testing {
namespace {

constexpr int kSender = 7;

/// Packets from an admitted operator, in a mode with a shop and dropped items.
class ServerFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        Prepare();
        std::vector<Bytes> seeds;
        // Returning false keeps the packets from being delivered, so recording them leaves the
        // match as it was.
        network.filter = [&seeds](std::uint16_t, ByteView packet) {
            seeds.emplace_back(packet.begin(), packet.end());
            return false;
        };
        sender->SendInputs({{.ver = 1, .jump = true}, {.actionID = Constraints::ACTION_ATTACK, .slotIndex = 18}},
                           {HitInfo{}}, {InventoryAction{}}, true);
        for (const char* line : {"hello", "/give 50 1", "/spawn 5", "/buy 3", "/craft 1", "/tp 1 2 3", "/time 0.5"})
            sender->Say(line);
        sender->LogIn("token");
        sender->Send(Bytes{Constraints::PACKET_PING});
        network.filter = nullptr;
        return seeds;
    }

    void Feed(ByteView input) override {
        Prepare();
        sender->Send(input);
        Step(2);
        sender->received.clear();
    }

private:
    /// An input may have ended the connection or the match.
    void Prepare() {
        const bool over = !sender || Server().HasExited();
        if (over) StartServer({.mode = "bomb_defuse", .peaceful = true});
        if (!over && sender->IsConnected()) return;
        // Called for its effect, as the result is dropped: the player list fetched next has to be
        // the server's.
        Server();
        // Each new client gets a new number, the first being 8, and is on the operator list before
        // it joins.
        PlayerListManager::GetInstance().AddToOpList(++userID);
        sender = &JoinRaw(userID);
    }

    RawClient* sender = nullptr;
    int userID = kSender;
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<ServerFuzzer>(); }

}  // namespace Torvane::Testing
