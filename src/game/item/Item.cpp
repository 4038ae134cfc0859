/*
 * Gives item definitions their default behaviour, and derived kinds two helpers. A kind that
 * overrides neither operation hands the stack back as it came, so storing the result leaves the
 * slot unchanged. `HeldStack` finds the stack in the holder's current slot, while `ChangeHealth`
 * writes to the entity's own state.
 */
#include "game/item/Item.h"

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PlayerInventory.h"

namespace Torvane {

void Item::Describe(Fields<Item>& fields) {
    fields("itemID", &Item::itemID);
    fields("weight", &Item::weight);
    fields("maxStackCount", &Item::maxStackCount);
    fields("maxStackDamage", &Item::maxStackDamage);
    fields("itemName", &Item::itemName);
    fields("itemCatergory", &Item::itemCatergory);
    fields("itemDisplayName", &Item::itemDisplayName);
    fields("collisionLenght", &Item::collisionLenght);
    fields("itemPrefab", &Item::itemPrefab);
    fields("icon", &Item::icon);
    fields("iconKillChat", &Item::iconKillChat);
    fields("isRenderRotated", &Item::isRenderRotated);
    fields("itemIdleAnimName", &Item::itemIdleAnimName);
    fields("spawnCount", &Item::spawnCount);
    fields("price", &Item::price);
    fields("equipmentSlot", &Item::equipmentSlot);
}

ItemUniversalData Item::OnItemAction(ItemUniversalData stack, NetworkedEntity&, const InputFrameBase&) const {
    return stack;
}

ItemUniversalData Item::OnUpdate(ItemUniversalData stack, NetworkedEntity&) const { return stack; }

ItemUniversalData* Item::HeldStack(NetworkedEntity& entity) {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!humanoid) return nullptr;
    ItemUniversalData& stack = humanoid->Inventory().GetInventoryAt(humanoid->GetCurrentSlotIndex());
    // A used-up stack can keep its id, so the count decides. The pointer leads into the slot
    // itself, and changes made through it need no storing back.
    return stack.stackSize > 0 ? &stack : nullptr;
}

void Item::ChangeHealth(NetworkedEntity& entity, float amount) {
    // A client waits for the snapshot, since its screen flashes when the received health differs from its own.
    const auto* living = dynamic_cast<NetworkedEntityLiving*>(&entity);
    if (!living || living->IsClient() || !living->IsAlive()) return;
    EntityUniversalData& state = entity.dataContainer.entityData;
    // With a maximum of 100, 90 plus 25 gives 100, and 10 minus 25 gives 1. The cast drops any
    // fraction.
    state.SetHealth(static_cast<std::uint8_t>(Clamp(state.health + amount, 1, living->maxHealth)));
}

}  // namespace Torvane
