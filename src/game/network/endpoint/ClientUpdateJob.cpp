/*
 * Turns the packets waiting on the client's connection into plain data for the caller to apply.
 * Execute clears what belongs to one pump and drains the events; a data packet goes by its id byte
 * to the snapshot or the game data reader, and other ids are ignored. Snapshots of one pump are
 * joined into one, while the ids seen, the admission and the followed player's state carry over to
 * later pumps.
 */
#include "game/network/endpoint/ClientUpdateJob.h"

#include "engine/base/Log.h"
#include "game/core/Constraints.h"
#include "game/network/FixedString.h"
#include "game/network/snapshot/SnapshotPacket.h"

#include <algorithm>

namespace Torvane {
namespace {

/// More than two seconds' worth.
constexpr std::size_t kRememberedSnapshots = 64;

}  // namespace

void ClientUpdateJob::Execute(Engine::Transport& driver, Engine::ConnectionId connection) {
    snapshot = {};
    inventorySpectator.clear();
    gameData.clear();
    directMessages.clear();
    bytesReceived = 0;

    while (const auto event = driver.PopEvent(connection)) {
        switch (event->kind) {
            case Engine::TransportEvent::Kind::Data: ReadPacket(event->data); break;
            case Engine::TransportEvent::Kind::Connect:
                Log::Info("We are now connected to the server. Requesting auth.");
                break;
            case Engine::TransportEvent::Kind::Disconnect:
                Log::Info("Client got disconnected from server. Reason: {}", ToString(event->reason));
                disconnectReason = event->reason;
                break;
        }
    }
}

void ClientUpdateJob::ReadPacket(std::span<const std::uint8_t> packet) {
    bytesReceived += packet.size();
    Engine::ByteReader reader(packet);
    const std::uint8_t id = reader.ReadU8();
    if (id == Constraints::PACKET_WORLD_SNAPSHOTS) ReadSnapshot(reader);
    if (id == Constraints::PACKET_GAME_DATA) ReadGameData(reader);
}

void ClientUpdateJob::ReadSnapshot(Engine::ByteReader& reader) {
    // Any packet of this kind proves admission, even one that turns out unreadable or repeated, so
    // this comes before the checks.
    isAdmitted = true;
    auto packet = SnapshotPacket::Read(reader);
    if (!packet || !Remember(packet->snapshot.snapshotID)) return;
    auto& merged = snapshot.snapshotNetworkedObjectArray;

    // A client below the snapshot rate merges all the time; while nothing is missing it needs no full update.
    const bool follows = !merged.empty() && packet->snapshot.snapshotID == snapshot.snapshotID + 1;
    // Snapshots 7, 8 and 9 with objects in one pump give 2 merged predecessors. If 8 is lost, 9
    // does not follow 7 and the count is 0, though the objects of 7 stay in the list.
    snapshot.mergedPredecessors = follows ? snapshot.mergedPredecessors + 1 : 0;
    // A full update stays one through the partial ones that directly follow it; after a gap only
    // the new packet's own flag counts.
    snapshot.isFullUpdate = packet->snapshot.isFullUpdate || (follows && snapshot.isFullUpdate);
    std::ranges::move(packet->snapshot.snapshotNetworkedObjectArray, std::back_inserter(merged));
    snapshot.snapshotID = packet->snapshot.snapshotID;
    spectatorEntity = packet->spectatorEntity;
    movementHistory = packet->movementHistory;
    inventorySpectator = std::move(packet->followedItems);
}

/// Merged with a newer packet, a duplicate would slip past the world's buffer and play its actions again.
bool ClientUpdateJob::Remember(std::uint32_t snapshotID) {
    if (std::ranges::find(snapshotIDs, snapshotID) != snapshotIDs.end()) return false;
    snapshotIDs.push_back(snapshotID);
    if (snapshotIDs.size() > kRememberedSnapshots) snapshotIDs.pop_front();
    return true;
}

void ClientUpdateJob::ReadGameData(Engine::ByteReader& reader) {
    isAdmitted = true;
    const Engine::ByteView blob = reader.ReadBytes(reader.ReadU16());
    if (!blob.empty()) gameData.emplace_back(blob.begin(), blob.end());
    for (int left = reader.ReadU8(); left > 0; --left) {
        std::string text = kFixedString64.Read(reader);
        // A text cut off by the end of the packet is dropped; those read before it stay.
        if (reader.Failed()) return;
        directMessages.push_back(std::move(text));
    }
}

}  // namespace Torvane
