/*
 * Spawns markers under this canvas and has each follow a target in the world. Awake registers the
 * instance that GetInstance hands out, so it must run before others ask for it.
 * SpawnSaveZoneMarker builds on SpawnItem and then settles the marker's text.
 */
#include "game/ui/hud/CanvasWorldSpace.h"

#include "game/core/app/Settings.h"
#include "game/ui/Widgets.h"
#include "game/ui/hud/WorldSpaceItemUI.h"

namespace Torvane {

void CanvasWorldSpace::Awake() { Engine::Singleton<CanvasWorldSpace>() = this; }

Ref<GameObject> CanvasWorldSpace::SpawnItem(Ref<Transform> target, Vector3 offset, std::string_view key) {
    const Ref<GameObject> marker = SpawnUI(key, GetTransform());
    // Each template spawned here needs a WorldSpaceItemUI at its root.
    if (marker) marker->GetComponent<WorldSpaceItemUI>()->SetTarget(std::move(target), offset);
    return marker;
}

void CanvasWorldSpace::SpawnSaveZoneMarker(Ref<Transform> target, Vector3 offset, std::string_view debugInfo) {
    const Ref<GameObject> marker = SpawnItem(std::move(target), offset, "UI/Save Zone Marker");
    if (!marker) return;
    Engine::Text& text = *marker->GetComponentInChildren<Engine::Text>();
    if (Settings::GetInstance().DebugMode == "test") {
        text.SetLiteral(debugInfo);
    } else {
        Destroy(text.GetGameObject());
    }
}

}  // namespace Torvane
