/*
 * Adds three network types to the engine's registry, each under a text name that equals its type
 * name.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/network/streaming/ObjectInfo.h"
#include "game/network/streaming/PrefabDatabase.h"

namespace Torvane {

void RegisterNetwork(Engine::Registry& registry) {
    registry.Add<ObjectInfo>("ObjectInfo");
    registry.Add<PrefabDatabase>("PrefabDatabase");
    registry.Add<WorldSnapshot>("WorldSnapshot");
}

}  // namespace Torvane
