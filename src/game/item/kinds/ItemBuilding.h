#pragma once

#include "game/item/Item.h"

namespace Torvane {

class Entity;

/// Turns into an entity where its holder looks: a shelter, a chest, a campfire, a charge.
class ItemBuilding final : public Item {
public:
    static void Describe(Engine::Fields<ItemBuilding>& fields);

    ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                   const InputFrameBase& inputFrame) const override;

    /// Every point is inside when the item names no plant-zone layer.
    bool IsInPlantZone(Vector3 position) const;
    /// Whether the match allows the item at `position`, with no body or loose item within `clearance` of it.
    bool CanPlaceAt(const NetworkedEntity& holder, Vector3 position, float clearance) const;

    const Asset<Template>& GetItemPlaceHolder() const { return itemPlaceHolder; }
    float GetPlaceDistance() const { return distance; }
    float GetSafeRadius() const { return safeRadius; }

    Asset<Entity> entityPrefab;
    Asset<Template> itemPlaceHolder;  ///< The placement preview.
    Engine::LayerMask plantZoneLayer;
    float overlapRadius = 1;  ///< How near a plant zone counts as inside it.
    float distance = 5;       ///< The holder's reach.
    float safeRadius = 0.5f;  ///< The clearance that the preview asks for.
};

}  // namespace Torvane
