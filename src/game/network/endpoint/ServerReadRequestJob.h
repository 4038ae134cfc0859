#pragma once

#include "engine/base/ByteStream.h"
#include "engine/net/Transport.h"
#include "game/network/endpoint/Allowance.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/network/requests/InventoryAction.h"
#include "game/network/requests/Message.h"
#include "game/network/requests/UserData.h"

#include <deque>
#include <vector>

namespace Torvane {

/// Drains one connection and decodes its requests for the main thread to apply. It changes only itself, so the jobs
/// of different connections can run in parallel, and a client that floods fills only its own queues.
class ServerReadRequestJob {
public:
    /// `serverLines` bounds the lines of all connections together, whose allowances each new one would add to.
    ServerReadRequestJob(PlayerID playerID, SharedAllowance& serverLines)
        : userData{.playerID = std::move(playerID)}, serverLines(&serverLines) {}

    /// Forgets the last pump's requests and reads every waiting event. `seconds` have passed since the last call.
    void Execute(Engine::Transport& driver, Engine::ConnectionId connection, float seconds);
    void ProcessDataEvent(Engine::ByteView packet);

    /// All connection events of this pump in one record, so that no login or departure can be crowded out.
    UserData userData;
    std::vector<InputFrameBase> inputFrames;
    std::vector<HitInfo> hitInfos;
    std::vector<InventoryAction> inventoryActions;
    std::vector<Message> messages;
    bool wantsServerInfo = false;
    /// The transport reported the connection closed.
    bool isGone = false;
    std::size_t bytesReceived = 0;

    /// Log lines that this client can cause.
    Allowance logLines{20, 1};
    /// Of those, the ones for a tick that finds nothing for it to see: while it has no body and watches nobody, that is
    /// every tick, and one line a second says as much.
    Allowance lostTargetLines{1, 1};

private:
    void ProcessInputPacket(Engine::ByteReader& reader);
    void ProcessMessagePacket(Engine::ByteReader& reader);
    void ProcessAuthPacket(Engine::ByteReader& reader);
    void ProcessPingPacket();
    void ProcessDisconnectEvent();
    template <class Request>
    void ReadRequests(Engine::ByteReader& reader, std::vector<Request>& queue);
    void DropRepeatedHits(std::size_t firstNew);
    bool MayLog() { return logLines.Take() && serverLines->Take(); }

    SharedAllowance* serverLines;
    Allowance chatLines{20, 4};
    std::deque<HitInfo> recentHits;
};

}  // namespace Torvane
