#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/ByteStream.h"

namespace Torvane::Bench {

/// Says where a client's bytes go: to which kind of object in the snapshots, to their tails, or to other packets.
class PacketTally {
public:
    void Add(Engine::ByteView packet);
    /// A table, in bytes for each snapshot.
    std::string Report() const;

private:
    struct Kind {
        std::size_t entries = 0;
        std::size_t unchanged = 0;  ///< Entries that only say that the object is still there.
        std::size_t bytes = 0;
    };

    std::map<int, Kind> kinds;  ///< By entity id.
    std::size_t snapshots = 0, snapshotBytes = 0, tailBytes = 0;
    std::size_t otherPackets = 0, otherBytes = 0;
};

}  // namespace Torvane::Bench
