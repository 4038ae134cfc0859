#pragma once

#include "game/network/streaming/ObjectInfo.h"

#include <deque>
#include <map>
#include <set>

namespace Torvane {

class PrefabDatabase;

/// Keeps static objects alive only in the square of chunks around its anchors. Each side streams on its own.
///
/// Unloading a chunk destroys what a template can make again and keeps a record of it; the rest is deactivated.
/// Loading makes the objects next to an anchor at once and those further out over the following frames.
class ObjectManagerBase : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Adds or removes an anchor.
    void AddEntity(Transform& entity);
    void RemoveEntity(const Transform& entity);
    /// An object belongs to the chunk in which it stands when it is added.
    void AddObject(ObjectInfo& newObject);
    void RemoveObject(const ObjectInfo& objectToRemove);
    /// Gives each chunk the baked objects that it gets when it first loads.
    void SetSnapshot(const WorldSnapshot& snapshot);

    ChunkCoord GetChunkCoord(Vector3 position) const;
    Vector3 GetChunkCenter(ChunkCoord chunk) const;
    /// The square that reaches `radius` units from the chunk in every direction.
    std::vector<ChunkCoord> GetChunksInRadius(ChunkCoord chunkCoord, float radius) const;
    const std::set<ChunkCoord>& GetLoadedChunks() const { return loadedChunks; }
    /// Whether the chunk keeps records of objects that are not in the scene, and how many.
    bool TryGetRemovedStates(ChunkCoord coord, int& count) const;
    /// The first anchor; may be empty.
    Ref<Transform> GetAnchor() const { return entities.empty() ? nullptr : entities.front(); }

    float checkInterval = 1;  ///< Seconds.
    float chunkSize = 50;
    float checkRadius = 200;

protected:
    /// Runs before every check, for a side whose anchors are not handed to it.
    virtual void FindAnchors() {}
    virtual void OnRestored(GameObject& /*object*/) {}
    virtual void WarnOfMissingPrefab(std::string_view name) const = 0;
    virtual std::string_view LogName() const = 0;

    std::vector<Ref<Transform>> entities;

private:
    struct Chunk {
        std::vector<Ref<ObjectInfo>> objects;
        /// What is not in the scene at present: baked and not yet made, or destroyed by an unloading.
        std::vector<ObjectState> removedObjects;
    };

    void CheckChunks();
    void Unload(Chunk& chunk);
    void Load(ChunkCoord coord, Chunk& chunk);
    void RestorePending();
    void Restore(Chunk& chunk, const ObjectState& state);
    /// In chunks, to the nearest anchor.
    int DistanceToAnchors(ChunkCoord coord) const;
    Asset<Template> FindPrefab(std::string_view name) const;

    std::map<ChunkCoord, Chunk> chunks;
    std::set<ChunkCoord> loadedChunks;
    /// Loaded chunks that still have records to restore, the nearest first.
    std::deque<ChunkCoord> pendingChunks;
    Ref<PrefabDatabase> prefabDatabase;
    double nextCheckTime = 0;
};

}  // namespace Torvane
