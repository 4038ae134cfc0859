/*
 * Finds an AI entity's path agent through its movement component and keeps the reference.
 */
#include "game/ai/BotMovement.h"

#include "engine/navigation/PathAgent.h"
#include "game/network/world/NetworkedObject.h"

namespace Torvane {

Ref<Engine::PathAgent> BotMovement::Agent() {
    // An empty result is not kept: the next call looks again.
    if (!m_PathAgent) m_PathAgent = GetComponent<Engine::PathAgent>();
    return m_PathAgent;
}

Ref<Engine::PathAgent> AgentOf(NetworkedObject& entity) {
    auto* movement = Engine::FastCast<BotMovement>(entity.GetSimulation());
    return movement ? movement->Agent() : nullptr;
}

}  // namespace Torvane
