#pragma once

#include "engine/net/Transport.h"
#include "game/network/snapshot/EntityDataContainer.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Torvane {

/// Drains the client's connection and decodes what it finds, touching nothing in the match.
struct ClientUpdateJob {
    /// Forgets the last pump's results and reads every waiting event.
    void Execute(Engine::Transport& driver, Engine::ConnectionId connection);
    void ReadPacket(std::span<const std::uint8_t> packet);

    /// All snapshot packets of this pump, merged under the id of the last. Id 0 when there was none.
    SnapshotNetworkedStructArray snapshot;
    /// The stacks of the followed player in the last snapshot packet of this pump.
    std::vector<ItemUniversalData> inventorySpectator;
    /// The statistics blobs of this pump, in arrival order.
    std::vector<std::vector<std::uint8_t>> gameData;
    std::vector<std::string> directMessages;
    std::optional<Engine::DisconnectReason> disconnectReason;
    std::size_t bytesReceived = 0;

    // These outlast the pump that filled them.
    SnapshotMovementHistory movementHistory;
    SnapshotSpectatorEntity spectatorEntity;
    /// The server has sent match data, which it does only for those it has admitted.
    bool isAdmitted = false;

private:
    void ReadSnapshot(Engine::ByteReader& reader);
    void ReadGameData(Engine::ByteReader& reader);
    /// False for a snapshot that has come before.
    bool Remember(std::uint32_t snapshotID);

    /// The latest to arrive, oldest first.
    std::deque<std::uint32_t> snapshotIDs;
};

}  // namespace Torvane
