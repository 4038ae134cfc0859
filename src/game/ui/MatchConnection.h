#pragma once

#include <string_view>

namespace Torvane {

class ClientProxy;

/// This client's end of the match connection; null outside a match.
ClientProxy* MatchEndpoint();
/// Sends a chat line, or a command that starts with "/". Outside a match it does nothing.
void SendChatLine(std::string_view line);

}  // namespace Torvane
