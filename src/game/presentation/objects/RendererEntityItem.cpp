/*
 * Builds the model of a dropped stack on the first client call that finds an item with a prefab,
 * then turns it once to fit the ground below. Until such an item is there, each call tries again.
 */
#include "game/presentation/objects/RendererEntityItem.h"

#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/entity/NetworkedEntity.h"
#include "game/item/Item.h"
#include "game/item/view/ItemBehaviour.h"

namespace Torvane {
namespace {

constexpr float kGroundSearchDepth = 250;

}  // namespace

void RendererEntityItem::Render(NetworkedEntity& networkedEntity) {
    // The template's own collider is what gets picked up, so the server needs no model.
    if (itemGM || networkedEntity.IsServer()) return;
    const Item* item = networkedEntity.dataContainer.currentStack.GetItem();
    if (!item || !item->itemPrefab) return;
    itemGM = ItemBehaviour::InstantiateLoose(item->itemPrefab, GetTransform());

    // The ray starts a little above the entity, so ground level with its position is still hit
    // from above.
    const auto ground = Engine::Physics::Raycast(networkedEntity.GetPos() + kUp, kDown, kGroundSearchDepth,
                                                 LayerMask::Of(LayerManager::PostProcessingLayer));
    if (!ground) return;
    GetTransform().SetLocalRotation(FromToRotation(kUp, ground->normal) * Euler(0, 0, item->isRenderRotated ? 90 : 0));
}

}  // namespace Torvane
