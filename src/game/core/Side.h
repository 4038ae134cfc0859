#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane {

/// Which half of a match a piece of code belongs to. Single player runs both in one process.
enum class Side : std::int32_t { CLIENT = 0, SERVER = 1 };

inline namespace SideMethods {

constexpr bool IsServer(Side side) { return side == Side::SERVER; }

constexpr bool IsClient(Side side) { return side != Side::SERVER; }

constexpr std::string_view ToString(Side side) { return IsServer(side) ? "SERVER" : "CLIENT"; }

}  // namespace SideMethods
}  // namespace Torvane
