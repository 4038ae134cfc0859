/*
 * Passes each restored object to the layer manager, before the base sets its `ObjectInfo`, and
 * logs missing templates.
 */
#include "game/network/streaming/ObjectManagerServer.h"

#include "game/core/LayerManager.h"

namespace Torvane {

void ObjectManagerServer::OnRestored(GameObject& object) { LayerManager::OnObjectSpawned(object); }

void ObjectManagerServer::WarnOfMissingPrefab(std::string_view name) const {
    Log::Warning("[Server ReloadChunk] Prefab missing for '{}'", name);
}

}  // namespace Torvane
