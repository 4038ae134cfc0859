/*
 * Adds the two navigation types to a registry, each under a name spelt the same as its class.
 */
#include "engine/navigation/Registration.h"

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterNavigation(Registry& registry) {
    registry.Add<NavMeshSurface>("NavMeshSurface");
    registry.Add<PathAgent>("PathAgent");
}

}  // namespace Torvane::Engine
