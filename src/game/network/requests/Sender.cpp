/*
 * Looks up who sent a request and limits how much that sender can write to the log. Find itself
 * asks MayLog, so a failed lookup may use up a line.
 */
#include "game/network/requests/Sender.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientConnection.h"
#include "game/network/endpoint/ServerProxy.h"
#include "game/network/world/WorldServer.h"

namespace Torvane::Sender {

Ref<NetworkedEntityPlayer> Find(const GameModeBase& gameModeBase, const PlayerID& playerID) {
    auto player = gameModeBase.ServerWorld().GetNetworkedEntityPlayer(playerID);
    // A missing player is returned as it is; only an entity whose data is still null goes on to be
    // logged and withheld.
    if (!player || !player->dataContainer.entityData.IsNull()) return player;
    if (MayLog(gameModeBase, playerID)) Log::Info("Snapshot data is null for:{}", player->Name());
    return {};
}

bool MayLog(const GameModeBase& gameModeBase, const PlayerID& playerID) {
    ClientConnection* connection = gameModeBase.VornNetworkManagerInstance->GetServerProxy()->FindConnection(playerID);
    // Take draws on this connection's allowance, so ask only when about to log.
    return connection && connection->requests.logLines.Take();
}

}  // namespace Torvane::Sender
