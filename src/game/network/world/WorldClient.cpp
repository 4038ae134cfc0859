/*
 * Buffers snapshots sorted by id and, at most once a frame, takes out the oldest and applies it
 * together with its successor. Objects that both snapshots hold are updated or created, and then
 * those that the successor lacks are removed. A gap in the ids or an incomplete entry for an
 * unknown object sets needsFullUpdate, which makes the client ask for a full update until one has
 * been applied.
 */
#include "game/network/world/WorldClient.h"

#include "engine/navigation/NavMeshSurface.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/network/streaming/ObjectManagerClient.h"
#include "game/presentation/CameraController.h"
#include "game/ui/input/InputListener.h"

#include <algorithm>

namespace Torvane {
namespace {

/// The pair being applied and one in hand, which rides out a late packet.
constexpr std::size_t kBufferedSnapshots = 3;

/// Whether the payload says everything about its object. One that does not follows a lost packet, and an object made
/// from it would stand at the origin without a team.
bool IsFullEntry(const EntityUniversalData& record) {
    const Entity* definition = GameManager::GetInstance()->GetEntityByID(record.entityID);
    // True when the update type already has every bit of the mask: with mask 0110, type 0111 is
    // full and type 0100 is not. An unknown entity id counts as full, so that it reaches
    // InstantiateEntity and is logged there instead of causing requests for full updates.
    return !definition || (record.updateType | definition->GetNetworkUpdateTypeMask()) == record.updateType;
}

}  // namespace

void WorldClient::Awake() {
    // Paths are found on the server only.
    for (const auto& surface : Utils::FindObjectsOfTypeInScene<Engine::NavMeshSurface>(GetGameObject()))
        Destroy(*surface);
    GetGameObject().AddComponent<ObjectManagerClient>();
}

void WorldClient::Update() {
    World::Update();
    // Applying takes one snapshot out and reads the new front as its successor, so this threshold
    // must never drop below 2.
    if (snapshots.size() >= kBufferedSnapshots) ApplyOldestSnapshot();
}

void WorldClient::AddSnaposhot(SnapshotNetworkedStructArray snapshot) {
    const std::uint32_t id = snapshot.snapshotID;
    const auto place = std::ranges::lower_bound(snapshots, id, {}, &SnapshotNetworkedStructArray::snapshotID);
    // A late packet still finds its place: 6 goes between 5 and 7 if 5 is the next to be applied.
    // Once 6 itself is next, another 6 or a 5 is refused.
    if (id <= newestRefusedID || (place != snapshots.end() && place->snapshotID == id)) return;
    snapshots.insert(place, std::move(snapshot));
}

void WorldClient::ApplyOldestSnapshot() {
    // Moved out before the pop, because the payloads are read until the end of this method.
    const SnapshotNetworkedStructArray from = std::move(snapshots.front());
    snapshots.pop_front();
    const SnapshotNetworkedStructArray& to = snapshots.front();
    newestRefusedID = to.snapshotID;
    // A merged snapshot also covers the ones before it. After 10, snapshot 14 with 3 merged
    // predecessors gives 11 > 11, so there is no gap; with 2 it gives 12 > 11, and snapshot 11 is
    // lost.
    const bool hasGap = to.snapshotID - to.mergedPredecessors > from.snapshotID + 1;
    needsFullUpdate = (needsFullUpdate && !from.isFullUpdate) || hasGap;

    // The pointers lead into the snapshot `to`, so they hold only while it stays in the buffer and
    // are gathered anew for each application.
    idsInNext.clear();
    for (const auto& payload : to.snapshotNetworkedObjectArray)
        idsInNext.emplace_back(payload.entityData.networkID, &payload);
    std::ranges::stable_sort(idsInNext, {}, &decltype(idsInNext)::value_type::first);

    for (const EntityDataContainer& payload : from.snapshotNetworkedObjectArray) {
        const EntityDataContainer* const next = FindInNext(payload.entityData.networkID);
        // Without this, an object would be created just to be removed again below.
        if (!next) continue;
        Engine::Guarded(*this, [&] {
            if (const auto object = GetOrCreateEntityObj(payload))
                object->SetSnapshots(from.snapshotID, payload, to.snapshotID, *next);
        });
    }
    RemoveObjectsMissingFromNext();
    // Comes after the loop, since GetOrCreateEntityObj may have set the flag there.
    if (needsFullUpdate) RequestFullUpdate();
}

/// Asked again with every snapshot until the answer is in the buffer, because the request can be lost too.
void WorldClient::RequestFullUpdate() const {
    if (std::ranges::any_of(snapshots, &SnapshotNetworkedStructArray::isFullUpdate)) return;
    if (const auto input = InputListener::GetInstance()) input->FullSnapshotUpdate = true;
}

void WorldClient::RemoveObjectsMissingFromNext() {
    std::vector<std::uint16_t> notFoundIDs;
    for (const auto& [networkID, object] : clientObjs)
        if (!IsInNext(networkID)) notFoundIDs.push_back(networkID);

    // A second pass, because extracting an entry while iterating over the map would invalidate the
    // iterator in use. The camera lets go of the object before it is destroyed.
    for (const std::uint16_t networkID : notFoundIDs) {
        const Ref<NetworkedObject> object = clientObjs.extract(networkID).mapped();
        if (!object) continue;
        const auto camera = CameraController::GetInstance();
        if (camera && camera->GetTarget() == object) camera->SetTarget({}, {}, true);
        object->OnRemoveFromWorld();
        Destroy(object->GetGameObject());
    }
}

const EntityDataContainer* WorldClient::FindInNext(std::uint16_t networkID) const {
    const auto found = std::ranges::lower_bound(idsInNext, networkID, {}, &decltype(idsInNext)::value_type::first);
    return found != idsInNext.end() && found->first == networkID ? found->second : nullptr;
}

Ref<NetworkedObject> WorldClient::GetOrCreateEntityObj(const EntityDataContainer& entityDataHolder) {
    const EntityUniversalData& record = entityDataHolder.entityData;
    if (const auto known = GetNetworkedObject(record.networkID)) {
        known->UpsertDataUniversal(entityDataHolder);
        return known;
    }
    if (!IsFullEntry(record)) {
        needsFullUpdate = true;
        return {};
    }
    const auto created = InstantiateEntity(entityDataHolder);
    // InstantiateEntity does not register the object on the client; this line does, and so lets
    // later snapshots find it by id.
    if (created) clientObjs[record.networkID] = created;
    return created;
}

Ref<NetworkedObject> WorldClient::InstantiateEntity(EntityDataContainer entityDataHolder) {
    const auto object = CreateObject(entityDataHolder);
    if (!object) Log::Error("Client failed to find entity with entityID:{}", entityDataHolder.entityData.entityID);
    return object;
}

Ref<NetworkedObject> WorldClient::GetNetworkedObject(std::uint16_t networkID) const {
    const auto found = clientObjs.find(networkID);
    return found == clientObjs.end() ? nullptr : found->second;
}

}  // namespace Torvane
