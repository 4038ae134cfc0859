/*
 * Enters each AI component type in the engine's registry under a string that matches its class
 * name; a further component needs its own line in RegisterAI to be added along with these.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/ai/BotMovement.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/NetworkedEntityZombie.h"
#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/ai/creature/RendererEntityCreature.h"

namespace Torvane {

void RegisterAI(Engine::Registry& registry) {
    registry.Add<BotMovement>("BotMovement");
    registry.Add<NetworkedEntityBot>("NetworkedEntityBot");
    registry.Add<NetworkedEntityZombie>("NetworkedEntityZombie");
    registry.Add<NetworkedEntityCreature>("NetworkedEntityCreature");
    registry.Add<RendererEntityCreature>("RendererEntityCreature");
}

}  // namespace Torvane
