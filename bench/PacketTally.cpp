/*
 * Sorts received packets into world snapshots and everything else, then prints the totals as
 * averages for each snapshot. Add fills running sums and two maps, one keyed by entity id and one
 * by packet id; Report only reads them, so it can be called at any point. A snapshot that cannot
 * be read changes no total.
 */
#include "PacketTally.h"

#include "game/core/Constraints.h"
#include "game/network/snapshot/SnapshotPacket.h"

namespace Torvane::Bench {

void PacketTally::Add(Engine::ByteView packet) {
    if (packet.empty() || packet[0] != Constraints::PACKET_WORLD_SNAPSHOTS) {
        ++otherPackets;
        otherBytes += packet.size();
        // An empty packet has no id byte, so it is filed under -1, which no byte value can equal.
        Other& other = others[packet.empty() ? -1 : packet[0]];
        ++other.count;
        other.bytes += packet.size();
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
        // Each entry is written out again, with the update type it arrived with, only to learn its
        // size. The writer is rewound first, so Size() covers this entry alone.
        SnapshotPacket::WriteEntry(entry, payload, payload.entityData.updateType);
        Kind& kind = kinds[payload.entityData.entityID];
        ++kind.entries;
        kind.unchanged += payload.entityData.updateType == UpdateType::NONE ? 1 : 0;
        kind.bytes += entry.Size();
        const auto flags = static_cast<std::uint32_t>(payload.entityData.updateType);
        for (std::size_t bit = 0; bit < kind.flags.size(); ++bit) kind.flags[bit] += (flags >> bit) & 1;
        entryBytes += entry.Size();
    }
    // The tail is what remains after the header and the entries. The subtraction is unsigned, so
    // it relies on WriteEntry producing as many bytes as the entry took in the packet.
    tailBytes += packet.size() - SnapshotPacket::kHeaderSize - entryBytes;
}

std::string PacketTally::Report() const {
    // At least 1, so that a run without snapshots does not divide by zero.
    const double count = std::max<double>(static_cast<double>(snapshots), 1);
    std::string report = fmt::format(
        "  {:.0f} bytes a snapshot, {:.0f} of them after the entries; {:.0f} bytes of "
        "other packets a snapshot\n  {:>6}{:>10}{:>11}{:>8}  {}\n",
        static_cast<double>(snapshotBytes) / count, static_cast<double>(tailBytes) / count,
        static_cast<double>(otherBytes) / count, "entity", "entries", "unchanged", "bytes",
        "flags carried, of each entry: value=share");
    for (const auto& [id, kind] : kinds) {
        std::string flags;
        for (std::size_t bit = 0; bit < kind.flags.size(); ++bit) {
            if (kind.flags[bit] == 0) continue;
            // A flag is named by its value: bit 3, carried by a quarter of the entries, prints as
            // " 8=0.25".
            flags += fmt::format(" {}={:.2f}", 1u << bit,
                                 static_cast<double>(kind.flags[bit]) / static_cast<double>(kind.entries));
        }
        report +=
            fmt::format("  {:>6}{:>10.1f}{:>11.1f}{:>8.1f} {}\n", id, static_cast<double>(kind.entries) / count,
                        static_cast<double>(kind.unchanged) / count, static_cast<double>(kind.bytes) / count, flags);
    }
    for (const auto& [id, other] : others)
        report += fmt::format("  packet {}: {:.2f} a snapshot, {:.0f} bytes each\n", id,
                              static_cast<double>(other.count) / count,
                              static_cast<double>(other.bytes) / static_cast<double>(other.count));
    return report;
}

}  // namespace Torvane::Bench
