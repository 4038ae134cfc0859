#include "PacketTally.h"

#include "game/core/Constraints.h"
#include "game/network/snapshot/SnapshotPacket.h"

namespace Torvane::Bench {

void PacketTally::Add(Engine::ByteView packet) {
    if (packet.empty() || packet[0] != Constraints::PACKET_WORLD_SNAPSHOTS) {
        ++otherPackets;
        otherBytes += packet.size();
        return;
    }
    Engine::ByteReader reader(packet.subspan(1));
    const auto read = SnapshotPacket::Read(reader);
    if (!read) return;
    ++snapshots;
    snapshotBytes += packet.size();
    std::size_t entryBytes = 0;
    Engine::ByteWriter entry;
    for (const EntityDataContainer& payload : read->snapshot.snapshotNetworkedObjectArray) {
        entry.Rewind();
        SnapshotPacket::WriteEntry(entry, payload, payload.entityData.updateType);
        Kind& kind = kinds[payload.entityData.entityID];
        ++kind.entries;
        kind.unchanged += payload.entityData.updateType == UpdateType::NONE ? 1 : 0;
        kind.bytes += entry.Size();
        entryBytes += entry.Size();
    }
    tailBytes += packet.size() - SnapshotPacket::kHeaderSize - entryBytes;
}

std::string PacketTally::Report() const {
    const double count = std::max<double>(static_cast<double>(snapshots), 1);
    std::string report = fmt::format(
        "  {:.0f} bytes a snapshot, {:.0f} of them after the entries; {:.0f} bytes of "
        "other packets a snapshot\n  {:>6}{:>10}{:>11}{:>8}\n",
        static_cast<double>(snapshotBytes) / count, static_cast<double>(tailBytes) / count,
        static_cast<double>(otherBytes) / count, "entity", "entries", "unchanged", "bytes");
    for (const auto& [id, kind] : kinds) {
        report += fmt::format("  {:>6}{:>10.1f}{:>11.1f}{:>8.1f}\n", id, static_cast<double>(kind.entries) / count,
                              static_cast<double>(kind.unchanged) / count, static_cast<double>(kind.bytes) / count);
    }
    return report;
}

}  // namespace Torvane::Bench
