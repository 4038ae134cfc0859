/*
 * Keeps stamped vectors in the order they were added, so stamps must grow for `Get` to find the
 * right one.
 */
#include "game/entity/movement/RewindVector3.h"

namespace Torvane {

void RewindVector3::Add(std::uint64_t key, Vector3 value) {
    keyValues.push_back({key, value});
    // Without the guard, `key - size` would wrap around below zero. With size 10, key 25 drops the
    // stamps under 15.
    if (key > size) std::erase_if(keyValues, [&](const KeyValueUlongVector3& entry) { return entry.key < key - size; });
}

KeyValueUlongVector3 RewindVector3::Get(std::uint64_t key) const {
    const auto newer =
        std::ranges::find_if(keyValues, [&](const KeyValueUlongVector3& entry) { return entry.key > key; });
    return newer == keyValues.begin() ? KeyValueUlongVector3() : *std::prev(newer);
}

}  // namespace Torvane
