#pragma once

#include <array>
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
        std::array<std::size_t, 15> flags{};  ///< How many of the entries carried each of the 15 low flags.
    };

    std::map<int, Kind> kinds;  ///< By entity id.
    std::size_t snapshots = 0, snapshotBytes = 0, tailBytes = 0;
    std::size_t otherPackets = 0, otherBytes = 0;
    struct Other {
        std::size_t count = 0, bytes = 0;
    };
    std::map<int, Other> others;  ///< By packet id.
};

}  // namespace Torvane::Bench
