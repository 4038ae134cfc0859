#pragma once

#include "game/ai/LivingIndex.h"
#include "game/core/Prelude.h"
#include "game/core/Side.h"
#include "game/network/snapshot/EntityDataContainer.h"

#include <cstdint>
#include <string>

namespace Torvane {

class GameModeBase;
class MovementAbstract;
class NetworkedEntity;
class Renderer;
class World;

/// The component at the root of every replicated object.
///
/// A world instantiates it, calls `Attach`, `NextPosition` and `UpsertDataUniversal`, and only then does it start; so
/// `Awake` knows neither world nor side.
class NetworkedObject : public Engine::Component {
public:
    static void Describe(Engine::Fields<NetworkedObject>& fields);

    void Start() override;

    /// Null for a kind that does not move by itself.
    virtual MovementAbstract* GetSimulation() { return nullptr; }
    /// Merges a payload into the object. After the first call `dataContainer` and `networkID` must be set.
    virtual void UpsertDataUniversal(const EntityDataContainer& /*entityDataHolder*/) {}
    /// Places the object; `rot` is Euler degrees.
    virtual void NextPosition(Vector3 pos, Vector3 rot);
    /// An override says false to IsPlacedByItsTransform, unless it reads the object's own transform.
    virtual Vector3 GetPos();
    /// Whether GetPos reads the object's own transform, so that watching it tells every change of place.
    virtual bool IsPlacedByItsTransform() const { return true; }
    /// The same as a visual's, for what has none: reports changes to the object's own transform.
    bool ReportMoves(LivingIndex* index, std::uint32_t slot);
    void OnTransformChanged() override;
    virtual void SetOwner(Ref<NetworkedEntity> owner) { ownerNetworkedEntity = owner; }
    /// Server: the payload for this snapshot tick. An override calls this first, then adds its own per-tick content.
    virtual EntityDataContainer& GetDataHolder();
    /// Both worlds call this just before they destroy the object.
    virtual void OnRemoveFromWorld() {}

    void Attach(World& world);
    /// The side of the world that made this object.
    Side GetEffectiveSide() const { return side; }
    bool IsServer() const { return side == Side::SERVER; }
    bool IsClient() const { return side != Side::SERVER; }

    /// The first one in the object's hierarchy; may be empty.
    Ref<Renderer> GetRenderer();
    float GetServerRenderDistance() const { return serverRenderDistance; }
    bool IsChunckLoader() const { return isChunckLoader; }
    /// Who placed this building or charge.
    Ref<NetworkedEntity> GetOwnerNetworkedEntity() const { return ownerNetworkedEntity; }
    const std::string& GetStatus() const { return status; }
    void SetStatus(std::string text) { status = std::move(text); }
    /// Client: the last two snapshots that held this object, by id, with the object's payload in each.
    void SetSnapshots(std::uint64_t timestepPrev, const EntityDataContainer& snapshotPrev, std::uint64_t timestepNext,
                      const EntityDataContainer& snapshotNext);

    /// Server: destroys the object with that id after `destroyDealy`.
    Routine WaitAndDestroy(std::uint16_t id);

    /// The object is sent to players within this many units.
    float serverRenderDistance = 300;
    /// The server streams static objects in around this one.
    bool isChunckLoader = false;
    /// The server deactivates this object, and so stops sending it, while no chunk loader is near.
    bool isStaticObject = false;
    float destroyDealy = 1;  ///< Seconds.

    EntityDataContainer dataContainer;
    std::uint16_t networkID = 0;
    Ref<GameModeBase> GameMode;
    Ref<World> WorldObj;
    std::uint64_t TimestepPrev = 0;
    EntityDataContainer SnapshotPrev;
    std::uint64_t TimestepNext = 0;
    EntityDataContainer SnapshotNext;

private:
    Side side = Side::CLIENT;
    PlaceReport placeReport;
    Ref<Renderer> render;
    /// The hierarchy's revision when a search last found no renderer: until it changes, none will be found.
    std::uint64_t searchedWithoutRenderer = UINT64_MAX;
    Ref<NetworkedEntity> ownerNetworkedEntity;
    std::string status;
};

}  // namespace Torvane
