#pragma once

#include "game/item/ItemUniversalData.h"
#include "game/network/snapshot/EntityUniversalData.h"
#include "game/network/snapshot/SnapshotMovementHistory.h"
#include "game/network/snapshot/SnapshotSpectatorEntity.h"

#include <vector>

namespace Torvane {

/// Everything that one networked object puts into a snapshot, or takes out of one. A plain value.
struct EntityDataContainer {
    /// `ItemUniversalData::mutex` of the general stacks in `inventoryItems`; equipment has 0.
    static constexpr std::uint8_t kGeneralItem = 1;

    EntityUniversalData entityData{};
    /// What a humanoid holds, what a dropped item is, what cooks on a campfire.
    ItemUniversalData currentStack{};
    /// Queued since the last snapshot tick, oldest first.
    std::vector<ActionUniversalData> actions{};
    SnapshotMovementHistory movementHistory{};  ///< Players only.
    SnapshotSpectatorEntity spectatorEntity{};  ///< Players only.
    /// Gathered for one snapshot tick, or received with one snapshot.
    std::vector<ItemUniversalData> inventoryItems{};
    std::uint32_t snapshotID = 0;  ///< Client only.

    void AddAction(std::uint16_t actionID);
    /// Takes the oldest action out of the queue; 0 when there is none.
    std::uint16_t GetAction();
    void AddGeneralItem(ItemUniversalData itemStack);
    void AddEquipmentItem(ItemUniversalData itemStack);
    const ItemUniversalData& GetCurrentStack() const { return currentStack; }
    bool IsNull() const;
};

/// One snapshot as the client has assembled it.
struct SnapshotNetworkedStructArray {
    std::vector<EntityDataContainer> snapshotNetworkedObjectArray{};
    std::uint32_t snapshotID = 0;
    bool isFullUpdate = false;
    /// How many snapshots just before `snapshotID` are merged into this one, in order and without a gap.
    std::uint32_t mergedPredecessors = 0;
};

}  // namespace Torvane
