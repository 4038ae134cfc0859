#pragma once

#include "game/core/Prelude.h"

namespace Torvane::Engine {
class MeshRenderer;
}

namespace Torvane {

class ItemBuilding;
class NetworkedEntity;

/// The ghost of a held placeable item: green where it can stand, red where it cannot. Only a hint; the item decides.
class PlacementPreview {
public:
    void Show(const ItemBuilding& item);
    void Hide();

    /// Null while nothing is shown.
    const ItemBuilding* GetItem() const { return previewObject ? previewItem : nullptr; }
    void MoveTo(const NetworkedEntity& holder, Vector3 position, float yaw) const;

private:
    const ItemBuilding* previewItem = nullptr;
    Ref<GameObject> previewObject;
    Ref<Engine::MeshRenderer> previewRenderer;
};

}  // namespace Torvane
