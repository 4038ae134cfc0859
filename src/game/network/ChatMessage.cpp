/*
 * Builds the server's chat line, cutting its text through kFixedString64 to at most 61 bytes.
 */
#include "game/network/ChatMessage.h"

#include "game/network/FixedString.h"

namespace Torvane {

ChatMessageStruct::ChatMessageStruct(PlayerID playerID, std::string_view message)
    : playerID(std::move(playerID)), message(kFixedString64.Cut(message)) {}

}  // namespace Torvane
