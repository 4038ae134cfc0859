#pragma once

#include "game/network/world/World.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace Torvane {

/// The client's world: it buffers snapshots and applies them to its copies of the networked objects.
///
/// It shows the older of two consecutive snapshots. An object appears once both hold it, and goes as soon as the
/// newer one lacks it.
class WorldClient final : public World {
public:
    void Awake() override;
    void Update() override;

    Side GetEffectiveSide() const override { return Side::CLIENT; }
    Ref<NetworkedObject> InstantiateEntity(EntityDataContainer entityDataHolder) override;
    Ref<NetworkedObject> GetNetworkedObject(std::uint16_t networkID) const override;
    Ref<NetworkedObject> GetOrCreateEntityObj(const EntityDataContainer& entityDataHolder);
    const std::map<std::uint16_t, Ref<NetworkedObject>>& GetClientObjects() const { return clientObjs; }

    /// Ignores id 0, duplicates, and whatever is no newer than the snapshot that is next to be applied.
    void AddSnaposhot(SnapshotNetworkedStructArray snapshot);

private:
    void ApplyOldestSnapshot();
    void RequestFullUpdate() const;
    void RemoveObjectsMissingFromNext();
    /// The first payload with that id in the snapshot that is next to be applied, else null.
    const EntityDataContainer* FindInNext(std::uint16_t networkID) const;
    bool IsInNext(std::uint16_t networkID) const { return FindInNext(networkID) != nullptr; }

    std::deque<SnapshotNetworkedStructArray> snapshots;  ///< Ascending by id.
    std::uint32_t newestRefusedID = 0;
    /// From the start, and from every gap in the stream, until a full update has been applied.
    bool needsFullUpdate = true;
    std::map<std::uint16_t, Ref<NetworkedObject>> clientObjs;
    /// The next snapshot's payloads by network id, in snapshot order within an id; kept for its capacity.
    std::vector<std::pair<std::uint16_t, const EntityDataContainer*>> idsInNext;
};

}  // namespace Torvane
