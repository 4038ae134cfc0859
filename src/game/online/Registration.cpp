/*
 * Registers AdManagerVorn and BackendHandler with the engine's registry, each under its own class
 * name.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/online/AdManagerVorn.h"
#include "game/online/BackendHandler.h"

namespace Torvane {

void RegisterOnline(Engine::Registry& registry) {
    registry.Add<AdManagerVorn>("AdManagerVorn");
    registry.Add<BackendHandler>("BackendHandler");
}

}  // namespace Torvane
