/*
 * Registers the fields that worn items add to those of Item; ItemGun inherits this list in turn
 * for its own fields.
 */
#include "game/item/kinds/ItemEquipment.h"

namespace Torvane {

void ItemEquipment::Describe(Fields<ItemEquipment>& fields) {
    fields.Inherit<Item>();
    fields("extraCapacity", &ItemEquipment::extraCapacity);
    fields("itemRenderPrefab", &ItemEquipment::itemRenderPrefab);
    fields("itemRenderPosition", &ItemEquipment::itemRenderPosition);
    fields("itemRenderRotation", &ItemEquipment::itemRenderRotation);
}

}  // namespace Torvane
