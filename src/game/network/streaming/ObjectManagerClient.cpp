#include "game/network/streaming/ObjectManagerClient.h"

#include "engine/graphics/Camera.h"

namespace Torvane {

void ObjectManagerClient::FindAnchors() {
    // The match's camera replaces the map's own, so the one found at the start would not last.
    entities.clear();
    if (const auto camera = Engine::Camera::Main()) AddEntity(camera->GetTransform());
}

void ObjectManagerClient::WarnOfMissingPrefab(std::string_view name) const {
    Log::Warning("[Client ReloadChunk] Prefab not found for '{}'", name);
}

}  // namespace Torvane
