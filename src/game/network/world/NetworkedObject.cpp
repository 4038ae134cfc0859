/*
 * Holds what replicated objects share: their world and side, their payload, and the two snapshots
 * kept for the client. `Attach` must come before anything that asks for the side or the game mode.
 * On the server `GetDataHolder` refreshes the payload for each tick.
 */
#include "game/network/world/NetworkedObject.h"

#include "game/entity/NetworkedEntity.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/Renderer.h"

namespace Torvane {

void NetworkedObject::Describe(Fields<NetworkedObject>& fields) {
    fields("serverRenderDistance", &NetworkedObject::serverRenderDistance);
    fields("isChunckLoader", &NetworkedObject::isChunckLoader);
    fields("isStaticObject", &NetworkedObject::isStaticObject);
    fields("destroyDealy", &NetworkedObject::destroyDealy);
}

void NetworkedObject::Attach(World& world) {
    WorldObj = world;
    GameMode = world.GetGameMode();
    side = world.GetEffectiveSide();
}

// Searches early, so that later calls find the renderer cached.
void NetworkedObject::Start() { GetRenderer(); }

void NetworkedObject::NextPosition(Vector3 pos, Vector3 rot) {
    GetTransform().SetPosition(pos);
    GetTransform().SetLocalEulerAngles(rot);
}

Vector3 NetworkedObject::GetPos() { return GetTransform().Position(); }

bool NetworkedObject::ReportMoves(LivingIndex* index, std::uint32_t slot) {
    if (!placeReport.To(index, slot)) return false;
    // The transform is watched only while the report is on; `OnTransformChanged` then passes each
    // change to it.
    WatchTransform(placeReport.IsOn());
    return true;
}

void NetworkedObject::OnTransformChanged() { placeReport.Changed(); }

EntityDataContainer& NetworkedObject::GetDataHolder() {
    // Asks the virtual `GetPos`, so a kind that is placed by something else sends that place. The
    // caller gets the object's own container, which the next call updates again.
    dataContainer.entityData.cachedPos = GetPos();
    dataContainer.entityData.renderDistance = serverRenderDistance;
    return dataContainer;
}

Ref<Renderer> NetworkedObject::GetRenderer() {
    if (render) return render;
    // The AI asks this of every living thing each tick, and loot boxes have none.
    const std::uint64_t revision = Engine::GameObject::HierarchyRevision();
    // A search that found nothing at revision 7 is not repeated until the revision differs from 7.
    if (revision == searchedWithoutRenderer) return {};
    render = GetComponentInChildren<Renderer>();
    if (!render) searchedWithoutRenderer = revision;
    return render;
}

void NetworkedObject::SetSnapshots(std::uint64_t timestepPrev, const EntityDataContainer& snapshotPrev,
                                   std::uint64_t timestepNext, const EntityDataContainer& snapshotNext) {
    TimestepPrev = timestepPrev;
    SnapshotPrev = snapshotPrev;
    TimestepNext = timestepNext;
    SnapshotNext = snapshotNext;
}

Routine NetworkedObject::WaitAndDestroy(std::uint16_t id) {
    co_await WaitForSeconds(destroyDealy);
    // Goes through the world by id, so that `OnRemoveFromWorld` is called before the object is
    // destroyed.
    GameMode->ServerWorld().DestroyNetworkObject(id);
}

}  // namespace Torvane
