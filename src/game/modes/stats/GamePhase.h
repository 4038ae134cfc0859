#pragma once

#include <cstdint>

namespace Torvane {

/// Where a match stands. The values travel in the match statistics.
enum class GamePhase : std::uint8_t {
    Warmup = 0,      ///< Only until the server's first frame.
    MatchStart = 1,  ///< The warm-up that players see.
    ActiveRound = 2,
    MatchEnd = 3,
    Intermission = 4,
    BuyPhase = 5,
    Disconnect = 6,
    BombPlanted = 7,
};

}  // namespace Torvane
