#pragma once

#include "game/item/Item.h"

namespace Torvane {

/// Something worn: armour, a backpack, a gun.
class ItemEquipment : public Item {
public:
    static void Describe(Engine::Fields<ItemEquipment>& fields);

    const Asset<Template>& GetItemRenderPreafab() const { return itemRenderPrefab; }
    Vector3 ItemRenderPosition() const { return itemRenderPosition; }
    Vector3 ItemRenderRotation() const { return itemRenderRotation; }
    float ExtraCapacity() const { return extraCapacity; }

    float extraCapacity = 0;           ///< Weight that the wearer can carry in addition.
    Asset<Template> itemRenderPrefab;  ///< Shown on the body. It must have no colliders.
    Vector3 itemRenderPosition{};      ///< Relative to the bone that carries the slot.
    Vector3 itemRenderRotation{};
};

}  // namespace Torvane
