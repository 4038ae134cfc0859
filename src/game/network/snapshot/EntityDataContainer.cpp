/*
 * Gathers an object's queued actions and item stacks, stamping each with the object's network id.
 * That id must therefore be set in entityData before anything is added.
 */
#include "game/network/snapshot/EntityDataContainer.h"

namespace Torvane {

void EntityDataContainer::AddAction(std::uint16_t actionID) { actions.push_back({entityData.networkID, actionID}); }

std::uint16_t EntityDataContainer::GetAction() {
    // 0 doubles as the sign for an empty queue, so a queued action 0 looks the same to the caller.
    if (actions.empty()) return 0;
    const std::uint16_t actionID = actions.front().actionID;
    actions.erase(actions.begin());
    return actionID;
}

void EntityDataContainer::AddGeneralItem(ItemUniversalData itemStack) {
    inventoryItems.push_back(itemStack.SetNetworkID(entityData.networkID).SetMutex(kGeneralItem));
}

void EntityDataContainer::AddEquipmentItem(ItemUniversalData itemStack) {
    inventoryItems.push_back(itemStack.SetNetworkID(entityData.networkID));
}

// Leaves out snapshotID, so a container with nothing but that number is still null.
bool EntityDataContainer::IsNull() const {
    return entityData.IsNull() && currentStack.IsNull() && movementHistory.IsNull() && spectatorEntity.IsNull() &&
           actions.empty() && inventoryItems.empty();
}

}  // namespace Torvane
