#pragma once

#include <string>

namespace Torvane {

/// How the server knows a client: the text form of its connection. Never reused, and never sent to a peer.
using PlayerID = std::string;

}  // namespace Torvane
