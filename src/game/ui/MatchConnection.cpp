/*
 * Finds the client's endpoint of the match by way of the game manager, and sends chat through it.
 */
#include "game/ui/MatchConnection.h"

#include "game/core/app/GameManager.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientProxy.h"

namespace Torvane {

// Null as soon as one link of the chain is missing, so callers must test the result.
ClientProxy* MatchEndpoint() {
    const auto game = GameManager::GetInstance();
    const VornNetworkManager* manager = game ? game->GetNetworkHandlerClient() : nullptr;
    return manager ? manager->GetClientProxy() : nullptr;
}

void SendChatLine(std::string_view line) {
    // Without an endpoint the line is dropped silently.
    if (ClientProxy* endpoint = MatchEndpoint()) endpoint->SendMsg(line);
}

}  // namespace Torvane
