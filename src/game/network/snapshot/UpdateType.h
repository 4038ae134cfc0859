/*
 * Defines the replication flags as a bit set, with the operators that an enum class lacks for
 * combining and testing them.
 */
#pragma once

#include <cstdint>

namespace Torvane {

/// One bit for each thing that a networked object replicates.
enum class UpdateType : std::uint32_t {
    NONE = 0,
    POS = 1,
    ROT = 2,
    STATE = 4,
    ACTION = 8,
    NONE_1 = 16,
    TEAM_ID = 32,
    CURRENT_ITEM_STACK = 64,
    NONE_2 = 128,
    HEALTH = 256,
    AIMING = 512,
    SKIN_ID = 1024,
    RIDING_ENTITY_NETWORK_ID = 2048,
    RIDING_SEAT_NUM = 4096,
    FLOAT_VALUE = 8192,
    INVENTORY = 16384,
};

constexpr UpdateType operator|(UpdateType a, UpdateType b) {
    return static_cast<UpdateType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr UpdateType& operator|=(UpdateType& a, UpdateType b) { return a = a | b; }

// True if at least one bit of `flag` is set. `POS | STATE` is 5, so asking for `ROT` gives 5 & 2 =
// 0, false; asking for `NONE` is false too.
constexpr bool HasFlag(UpdateType flags, UpdateType flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace Torvane
