#pragma once

#include <cstdint>
#include <deque>

#include "game/core/Prelude.h"

namespace Torvane {

struct KeyValueUlongVector3 {
    std::uint64_t key = 0;
    Vector3 value{};
};

/// Remembers a vector over a window of growing stamps, such as ticks, and tells which value held at one of them.
class RewindVector3 {
public:
    explicit RewindVector3(std::uint64_t size) : size(size) {}

    /// Also forgets what is more than the window older than `key`.
    void Add(std::uint64_t key, Vector3 value);
    /// The last entry that is not newer than `key`, or one with key 0 and the zero vector.
    KeyValueUlongVector3 Get(std::uint64_t key) const;

private:
    std::deque<KeyValueUlongVector3> keyValues;
    std::uint64_t size;
};

}  // namespace Torvane
