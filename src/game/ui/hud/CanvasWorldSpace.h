#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// The parent of the markers that float over things in a match. There is none on a dedicated server.
class CanvasWorldSpace final : public Engine::Component {
public:
    static Ref<CanvasWorldSpace> GetInstance() { return Engine::Singleton<CanvasWorldSpace>(); }

    void Awake() override;

    /// Makes the marker of the template `key`, which follows `target` and goes when that does.
    Ref<GameObject> SpawnItem(Ref<Transform> target, Vector3 offset, std::string_view key);
    /// `debugInfo` shows only in the debug mode "test".
    void SpawnSaveZoneMarker(Ref<Transform> target, Vector3 offset, std::string_view debugInfo);
};

}  // namespace Torvane
