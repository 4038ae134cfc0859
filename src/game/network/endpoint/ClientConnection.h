#pragma once

#include "engine/net/Transport.h"
#include "game/network/endpoint/ServerReadRequestJob.h"
#include "game/network/snapshot/ServerSendSnapshotsJob.h"

namespace Torvane {

/// Everything that the server keeps about one connection.
struct ClientConnection {
    ClientConnection(Engine::ConnectionId id, double loginDeadline, SharedAllowance& serverLines)
        : id(id),
          playerID(Engine::Transport::ToText(id)),
          loginDeadline(loginDeadline),
          requests(playerID, serverLines) {}

    Engine::ConnectionId id;
    PlayerID playerID;
    /// Real time by which the client must have sent its login, or be closed.
    double loginDeadline;
    ServerReadRequestJob requests;
    ServerSendSnapshotsJob snapshots;

    /// A client repeats its login until it hears from the server; only the first is checked.
    bool hasSentToken = false;
    /// Only admitted connections are sent the match.
    bool isAdmitted = false;
    /// Kicked, or reported gone. It stays in the list until the next pump.
    bool isClosed = false;
    bool wantsFullUpdate = false;
};

}  // namespace Torvane
