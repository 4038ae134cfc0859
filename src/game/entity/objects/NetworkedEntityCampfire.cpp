/*
 * Holds one stack of food, cooks it on the server and burns out after `lifeTime`. `Interact`
 * either hands the food back or takes the held stack, while `Cook` looks at the stack each frame
 * and swaps it for its recipe's result when the time is up. Both write through `SetFood`, which
 * marks the stack as changed. `coockingTime` is the moment at which the food is done, with 0 for
 * no cooking under way.
 */
#include "game/entity/objects/NetworkedEntityCampfire.h"

#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemEatable.h"

namespace Torvane {

void NetworkedEntityCampfire::Describe(Fields<NetworkedEntityCampfire>& fields) {
    fields.Inherit<NetworkedEntity>();
    fields("lifeTime", &NetworkedEntityCampfire::lifeTime);
    fields("cookingTime", &NetworkedEntityCampfire::cookingTime);
}

void NetworkedEntityCampfire::Start() {
    NetworkedEntity::Start();
    destroyTime = Time::Now() + lifeTime;
}

void NetworkedEntityCampfire::Update() {
    if (IsServer()) {
        Cook();
        if (Time::Now() >= destroyTime) WorldObject::Remove(*this);
    }
    WorldObject::Render(*this);
}

void NetworkedEntityCampfire::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    WorldObject::ApplyPose(*this, entityDataHolder);
}

EntityDataContainer& NetworkedEntityCampfire::GetDataHolder() {
    // Stamped at each request, because `SetFood` replaces the stack.
    dataContainer.currentStack.networkID = networkID;
    return NetworkedEntity::GetDataHolder();
}

void NetworkedEntityCampfire::Interact(NetworkedEntity& user, const Engine::RaycastHit&) {
    auto* player = dynamic_cast<NetworkedEntityPlayer*>(&user);
    if (!player || IsDoomed()) return;
    PlayerInventory& inventory = player->Inventory();

    if (ItemUniversalData food = ItemUniversalData::Create(dataContainer.currentStack); !food.IsNull()) {
        // What does not fit stays on the fire: of 5 pieces with room for 3, 2 remain. Food can be
        // taken before it is done.
        food.stackSize = inventory.AddStackToInventory(food);
        SetFood(food.stackSize > 0 ? food : ItemUniversalData{});
        return;
    }
    // A copy, so the stack outlives the emptying of its slot below.
    const ItemUniversalData held = inventory.GetInventoryAt(player->GetCurrentSlotIndex());
    if (!held.GetItemAs<ItemEatable>() || !GameManager::GetInstance()->GetCookingRecipes().contains(held.itemID))
        return;
    inventory.SetInventory(player->GetCurrentSlotIndex(), {});
    SetFood(held);
}

void NetworkedEntityCampfire::Cook() {
    const auto& recipes = GameManager::GetInstance()->GetCookingRecipes();
    const auto recipe = recipes.find(dataContainer.currentStack.itemID);
    if (recipe == recipes.end()) {
        coockingTime = 0;
    } else if (coockingTime == 0) {
        // If `cookingTime` were 30, food first seen at 100 would turn on the first call after 130.
        coockingTime = Time::Now() + cookingTime;
    } else if (Time::Now() > coockingTime) {
        SetFood(ItemUniversalData::Create(dataContainer.currentStack).SetItemID(recipe->second));
    }
}

void NetworkedEntityCampfire::SetFood(const ItemUniversalData& stack) {
    dataContainer.currentStack = stack;
    // Or-ed in, so that other changes already marked keep their flags.
    dataContainer.entityData.updateType |= UpdateType::CURRENT_ITEM_STACK;
}

}  // namespace Torvane
