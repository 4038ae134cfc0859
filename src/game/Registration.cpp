/*
 * Registers the engine's classes first and then those of each game folder, all into the one
 * registry that the caller passes in.
 */
#include "game/Registration.h"

#include "engine/platform/Registration.h"

namespace Torvane {

void RegisterEverything(Engine::Registry& registry) {
    Engine::RegisterEngine(registry);
    RegisterCore(registry);
    RegisterNetwork(registry);
    RegisterEntity(registry);
    RegisterItem(registry);
    RegisterModes(registry);
    RegisterAI(registry);
    RegisterPresentation(registry);
    RegisterScreens(registry);
    RegisterOnline(registry);
    RegisterDevtools(registry);
}

}  // namespace Torvane
