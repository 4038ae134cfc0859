#pragma once

#include "game/network/snapshot/ServerSendSnapshotsJob.h"

#include <span>
#include <vector>

namespace Torvane {

class GameManager;
struct ClientConnection;

/// Runs the snapshot tick's jobs: one packet for every admitted client that has an object to own or follow.
class ServerSendSnapshots {
public:
    struct Delivery {
        ClientConnection* connection;
        const EntityDataContainer* target;
    };

    /// Builds the packets, each in its connection's job, and says who is to get one. Consumes the payloads' change
    /// flags, actions and inventory lists, whoever receives them.
    std::span<const Delivery> BuildPackets(std::span<EntityDataContainer* const> payloads,
                                           std::span<ClientConnection> connections, const GameManager& gameManager);

private:
    const EntityDataContainer* GetTargetEntity(std::span<EntityDataContainer* const> payloads, const PlayerID& playerID,
                                               const GameManager& gameManager) const;

    std::uint32_t snapshotID = 0;
    // Of the current tick; kept for their capacity.
    std::vector<const EntityDataContainer*> playerPayloads;
    std::vector<Delivery> deliveries;
    /// One for each share of the packets that a job builds in turn.
    std::vector<SnapshotEntries> written;
};

}  // namespace Torvane
