#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/online/BackendHandler.h"

namespace Torvane {

void RegisterOnline(Engine::Registry& registry) { registry.Add<BackendHandler>("BackendHandler"); }

}  // namespace Torvane
