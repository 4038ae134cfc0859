/*
 * Enters the item kinds, the crafting recipe, the surface component and the item view classes in
 * the registry that the caller passes in, each under a string equal to its class name.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/item/CraftingRecipe.h"
#include "game/item/ballistics/ObjectMaterial.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/item/kinds/ItemEatable.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/kinds/ItemHeal.h"
#include "game/item/kinds/ItemMelee.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/item/view/ItemMeleeBehaviour.h"
#include "game/item/view/ModelItemGun.h"

namespace Torvane {

// The strings are plain literals that do not follow a class when it is renamed. A new type needs
// its header included above as well as a line here.
void RegisterItem(Engine::Registry& registry) {
    registry.Add<Item>("Item");
    registry.Add<ItemAmmo>("ItemAmmo");
    registry.Add<ItemBuilding>("ItemBuilding");
    registry.Add<ItemEatable>("ItemEatable");
    registry.Add<ItemEquipment>("ItemEquipment");
    registry.Add<ItemGun>("ItemGun");
    registry.Add<ItemHeal>("ItemHeal");
    registry.Add<ItemMelee>("ItemMelee");
    registry.Add<CraftingRecipe>("CraftingRecipe");
    registry.Add<ObjectMaterial>("ObjectMaterial");
    registry.Add<ItemBehaviour>("ItemBehaviour");
    registry.Add<ItemGunBehaviour>("ItemGunBehaviour");
    registry.Add<ItemMeleeBehaviour>("ItemMeleeBehaviour");
    registry.Add<ModelItem>("ModelItem");
    registry.Add<ModelItemGun>("ModelItemGun");
}

}  // namespace Torvane
