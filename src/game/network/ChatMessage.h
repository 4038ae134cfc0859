#pragma once

#include "game/network/PlayerID.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane {

/// A line of the match chat. It travels inside the match statistics.
struct ChatMessage {
    std::int32_t userID = 0;  ///< The author's account; 0 is the server.
    std::string message{};
    std::string Username{};  ///< Filled on the client before the line is shown.
};

/// A line from the server to one player.
struct ChatMessageStruct {
    /// Cuts the text to what a packet carries.
    ChatMessageStruct(PlayerID playerID, std::string_view message);

    PlayerID playerID;
    std::string message;
};

}  // namespace Torvane
