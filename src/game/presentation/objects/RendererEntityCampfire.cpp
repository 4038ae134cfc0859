/*
 * Looks at the entity's current stack a few times a second and rebuilds the food model when the
 * item ID changes. On the server it destroys the effects instead and shows no food.
 */
#include "game/presentation/objects/RendererEntityCampfire.h"

#include "game/entity/NetworkedEntity.h"
#include "game/item/Item.h"
#include "game/item/view/ItemBehaviour.h"

namespace Torvane {
namespace {

constexpr double kRefreshInterval = 0.25;

}  // namespace

void RendererEntityCampfire::Describe(Fields<RendererEntityCampfire>& fields) {
    fields.Inherit<Renderer>();
    fields("clientFXs", &RendererEntityCampfire::clientFXs);
    fields("coockingItemTrans", &RendererEntityCampfire::coockingItemTrans);
}

void RendererEntityCampfire::Render(NetworkedEntity& networkedEntity) {
    if (networkedEntity.IsServer()) {
        for (const Ref<GameObject>& effect : clientFXs) Destroy(effect);
        clientFXs.clear();
        return;
    }
    if (Time::Now() < nextUpdateTime) return;
    nextUpdateTime = Time::Now() + kRefreshInterval;

    const ItemUniversalData& food = networkedEntity.dataContainer.currentStack;
    // Stack changes that keep the item ID leave the model alone.
    if (std::exchange(slotItemID, food.itemID) == food.itemID) return;
    // The old model goes even if the new item has no prefab to take its place.
    Destroy(std::exchange(coockingItem, {}));
    if (const Item* item = food.GetItem(); item && item->itemPrefab && coockingItemTrans)
        coockingItem = ItemBehaviour::InstantiateLoose(item->itemPrefab, *coockingItemTrans);
}

}  // namespace Torvane
