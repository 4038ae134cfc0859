/*
 * Creates a hidden copy of an item's placeholder, then places, reveals and tints it whenever a
 * position is given, until it is replaced or destroyed.
 */
#include "game/presentation/humanoid/PlacementPreview.h"

#include "engine/graphics/MeshRenderer.h"
#include "game/item/kinds/ItemBuilding.h"

namespace Torvane {
namespace {

constexpr Color kBlocked{1, 0, 0, 1};
constexpr Color kFree{0, 1, 0, 1};

}  // namespace

void PlacementPreview::Show(const ItemBuilding& item) {
    // Runs before the placeholder check, so an item without a placeholder still removes the
    // previous ghost and GetItem returns null.
    Hide();
    if (!item.itemPlaceHolder) return;
    previewItem = &item;
    previewObject = Instantiate(item.itemPlaceHolder);
    previewRenderer = previewObject->GetComponentInChildren<Engine::MeshRenderer>();
    previewObject->SetActive(false);  // Until there is a place for it.
}

void PlacementPreview::Hide() { Destroy(std::exchange(previewObject, {})); }

void PlacementPreview::MoveTo(const NetworkedEntity& holder, Vector3 position, float yaw) const {
    if (!previewObject) return;
    previewObject->GetTransform().SetPose(position, Euler(0, yaw, 0));
    previewObject->SetActive(true);
    if (previewRenderer)
        previewRenderer->tint = previewItem->CanPlaceAt(holder, position, previewItem->safeRadius) ? kFree : kBlocked;
}

}  // namespace Torvane
