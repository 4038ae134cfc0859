#pragma once

#include "game/network/snapshot/EntityDataContainer.h"

#include <optional>

namespace Torvane {

/// The layout of packet 21; see docs/protocol.md. Which objects go into one is decided by `ServerSendSnapshotsJob`.
struct SnapshotPacket {
    /// The packet id, the full-update flag and the entry count.
    static constexpr std::size_t kHeaderSize = 3;
    /// An entry without flags, which only says that the object is still there.
    static constexpr std::size_t kEmptyEntrySize = 7;
    static constexpr std::size_t kMovementHistorySize = 48;

    static void WriteHeader(Engine::ByteWriter& writer, bool isFullUpdate, std::size_t entryCount);
    /// The state record with the fields that `flags` names, followed by the sections that it announces.
    static void WriteEntry(Engine::ByteWriter& writer, const EntityDataContainer& payload, UpdateType flags);
    /// Everything after the entries: what the receiver may know of the object that it owns or follows, and the id.
    static void WriteTail(Engine::ByteWriter& writer, const EntityDataContainer& target, bool isOwner,
                          std::uint32_t snapshotID);

    /// Reads what follows the packet id. Nothing for a packet that is cut short.
    static std::optional<SnapshotPacket> Read(Engine::ByteReader& reader);

    /// The followed player's payload also holds the spectator block and the stacks of the tail.
    SnapshotNetworkedStructArray snapshot;
    SnapshotSpectatorEntity spectatorEntity;
    SnapshotMovementHistory movementHistory;
    /// General stacks, then equipment.
    std::vector<ItemUniversalData> followedItems;
};

}  // namespace Torvane
