#pragma once

#include "game/core/Prelude.h"
#include "game/network/PlayerID.h"

namespace Torvane {

class GameModeBase;
class NetworkedEntityPlayer;

/// What the handlers of client requests need to know about who sent them.
namespace Sender {

/// The sender's entity. Empty before it has spawned, and for a client that was never admitted.
Ref<NetworkedEntityPlayer> Find(const GameModeBase& gameModeBase, const PlayerID& playerID);

/// Whether one more bad request of this sender may be logged. No client can fill the log.
bool MayLog(const GameModeBase& gameModeBase, const PlayerID& playerID);

}  // namespace Sender
}  // namespace Torvane
