/*
 * Streams a map's static objects by chunk. A chunk holds live objects and records of absent ones;
 * `Awake` fills the records from the baked snapshot and `Start` registers what is in the scene. At
 * intervals `CheckChunks` compares the chunks around the anchors with the loaded ones, unloads or
 * loads the difference and queues chunks with records. `RestorePending` works that queue off in
 * every frame. Chunk entries are not erased, so a queued coordinate can be looked up without a
 * test.
 */
#include "game/network/streaming/ObjectManagerBase.h"

#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/modes/match/Map.h"
#include "game/network/streaming/PrefabDatabase.h"

#include <algorithm>

namespace Torvane {
namespace {

/// Objects made per frame in the chunks that nobody stands in or next to.
constexpr int kRestoresPerFrame = 24;

}  // namespace

void ObjectManagerBase::Awake() {
    const Map* map = GameManager::GetInstance()->GetMapBySceneName(GetGameObject().GetScene()->Name());
    const Asset<WorldSnapshot> snapshot = map ? map->GetWorldSnapshot() : Asset<WorldSnapshot>{};
    Log::Info("[ObjectManagerBase] snapshot={}", snapshot ? snapshot.Key() : "NULL");
    if (snapshot) SetSnapshot(*snapshot);
}

void ObjectManagerBase::SetSnapshot(const WorldSnapshot& snapshot) {
    // By each record's own position: the snapshot may have been baked for another chunk size.
    for (const ChunkData& baked : snapshot.chunks)
        for (const ObjectState& state : baked.objects)
            chunks[GetChunkCoord(state.position)].removedObjects.push_back(state);
}

void ObjectManagerBase::Start() {
    prefabDatabase = Utils::FindFirstObjectByTypeInScene<PrefabDatabase>(GetGameObject());
    // Objects added before this point are found again by the search below and would be listed
    // twice. The records from `Awake` stay.
    for (auto& [coord, chunk] : chunks) chunk.objects.clear();
    for (const auto& object : GetGameObject().GetScene()->FindAll<ObjectInfo>()) AddObject(*object);
}

void ObjectManagerBase::Update() {
    try {
        if (Time::Now() >= nextCheckTime) {
            FindAnchors();
            // Set after `FindAnchors`, because an `AddEntity` in there zeroes it and would cause a
            // check in every frame. Set before `CheckChunks`, so that a check that throws is tried
            // again only after the interval.
            nextCheckTime = Time::Now() + checkInterval;
            CheckChunks();
        }
        RestorePending();
    } catch (const std::exception& error) {
        Log::Error("[{}] CheckChunks tick failed: {}", LogName(), error.what());
    }
}

void ObjectManagerBase::AddEntity(Transform& entity) {
    if (std::ranges::count(entities, Ref<Transform>(entity)) > 0) return;
    entities.emplace_back(entity);
    // A player who spawns on a roof must not wait for it.
    nextCheckTime = 0;
}

void ObjectManagerBase::RemoveEntity(const Transform& entity) { std::erase(entities, &entity); }

void ObjectManagerBase::AddObject(ObjectInfo& newObject) {
    if (newObject.IsActiveAndEnabled())
        chunks[GetChunkCoord(newObject.GetTransform().Position())].objects.emplace_back(newObject);
}

void ObjectManagerBase::RemoveObject(const ObjectInfo& objectToRemove) {
    const auto chunk = chunks.find(GetChunkCoord(objectToRemove.GetTransform().Position()));
    if (chunk != chunks.end()) std::erase(chunk->second.objects, &objectToRemove);
}

ChunkCoord ObjectManagerBase::GetChunkCoord(Vector3 position) const {
    constexpr float kFarthestChunk = 1e6f;  // A peer can put an object anywhere.
    // At a chunk size of 50, x = 120 gives 2 and x = -10 gives floor(-0.2) = -1; plain truncation
    // would put -10 into chunk 0. The clamp comes before the cast, since converting a float beyond
    // the integer's range is undefined.
    const Vector3 chunk =
        glm::floor(glm::clamp(position / static_cast<float>(chunkSize), -kFarthestChunk, kFarthestChunk));
    return {static_cast<std::int32_t>(chunk.x), static_cast<std::int32_t>(chunk.z)};
}

Vector3 ObjectManagerBase::GetChunkCenter(ChunkCoord chunk) const {
    // Chunk (2, -1) at size 50 has its centre at (125, 0, -25).
    return Vector3(static_cast<float>(chunk[0]) + 0.5f, 0, static_cast<float>(chunk[1]) + 0.5f) * chunkSize;
}

std::vector<ChunkCoord> ObjectManagerBase::GetChunksInRadius(ChunkCoord chunkCoord, float radius) const {
    // Rounded up to whole chunks: 200 / 50 reaches 4, a square of 9 x 9 = 81 chunks, while a
    // radius of 210 reaches 5 and gives 121.
    const auto reach = static_cast<int>(std::ceil(radius / chunkSize));
    std::vector<ChunkCoord> square;
    for (int i = -reach; i <= reach; ++i)
        for (int j = -reach; j <= reach; ++j) square.push_back({chunkCoord[0] + i, chunkCoord[1] + j});
    return square;
}

bool ObjectManagerBase::TryGetRemovedStates(ChunkCoord coord, int& count) const {
    const auto chunk = chunks.find(coord);
    count = chunk == chunks.end() ? 0 : static_cast<int>(chunk->second.removedObjects.size());
    return count > 0;
}

int ObjectManagerBase::DistanceToAnchors(ChunkCoord coord) const {
    int nearest = std::numeric_limits<int>::max();
    for (const auto& anchor : entities) {
        if (!anchor) continue;
        const ChunkCoord at = GetChunkCoord(anchor->Position());
        // The larger of the two axis distances, which fits the square areas: (0, 0) to (3, -2) is
        // 3. Without an anchor the result stays at the maximum, so no chunk is urgent.
        nearest = std::min(nearest, std::max(std::abs(at[0] - coord[0]), std::abs(at[1] - coord[1])));
    }
    return nearest;
}

void ObjectManagerBase::CheckChunks() {
    std::erase_if(entities, [](const auto& anchor) { return !anchor; });
    std::set<ChunkCoord> centres;
    for (const auto& anchor : entities) centres.insert(GetChunkCoord(anchor->Position()));
    std::set<ChunkCoord> wanted;
    for (const ChunkCoord centre : centres)
        for (const ChunkCoord coord : GetChunksInRadius(centre, checkRadius)) wanted.insert(coord);

    for (auto& [coord, chunk] : chunks) {
        const bool isWanted = wanted.contains(coord);
        // Only a chunk that changes sides is touched. `loadedChunks` must hold the previous
        // check's set until this loop ends.
        if (isWanted == loadedChunks.contains(coord)) continue;
        isWanted ? Load(coord, chunk) : Unload(chunk);
    }
    loadedChunks = std::move(wanted);
    // A chunk that was unloaded leaves the queue but keeps its records, and `Load` queues it
    // again. This also keeps a chunk from standing in the queue twice.
    std::erase_if(pendingChunks, [this](ChunkCoord coord) { return !loadedChunks.contains(coord); });
    // `RestorePending` stops at the first chunk that is not urgent once its budget is spent, so
    // the urgent ones must be in front.
    std::ranges::stable_sort(pendingChunks, {}, [this](ChunkCoord coord) { return DistanceToAnchors(coord); });
}

void ObjectManagerBase::Unload(Chunk& chunk) {
    // The list is emptied first, and only the objects that survive as inactive are put back.
    for (const auto& object : std::exchange(chunk.objects, {})) {
        if (!object) continue;
        ObjectState state = object->GetObjectState();
        // Destroyed only if a template can bring it back unchanged: no replicated state, not
        // dynamic, and a known name.
        if (!state.HasData() && !state.isDynamic && FindPrefab(state.name)) {
            chunk.removedObjects.push_back(std::move(state));
            Destroy(object->GetGameObject());
        } else {
            chunk.objects.push_back(object);
            object->GetGameObject().SetActive(false);
        }
    }
}

void ObjectManagerBase::Load(ChunkCoord coord, Chunk& chunk) {
    std::erase_if(chunk.objects, [](const auto& object) { return !object; });
    // Loops over a copy, so that a change to the list during activation cannot invalidate the
    // iteration.
    for (const auto& object : std::vector(chunk.objects)) object->GetGameObject().SetActive(true);
    if (!chunk.removedObjects.empty()) pendingChunks.push_back(coord);
}

void ObjectManagerBase::RestorePending() {
    for (int budget = kRestoresPerFrame; !pendingChunks.empty(); pendingChunks.pop_front()) {
        Chunk& chunk = chunks.at(pendingChunks.front());
        // The anchor's own chunk and its eight neighbours, which ignore the budget but still use
        // it up. If such a chunk makes 30 objects, the budget falls from 24 to -6 and the chunks
        // further out wait for the next frame.
        const bool isUrgent = DistanceToAnchors(pendingChunks.front()) <= 1;
        while (!chunk.removedObjects.empty()) {
            // The chunk stays at the front, so the next frame goes on where this one stopped.
            if (!isUrgent && budget <= 0) return;
            --budget;
            // Taken off the list before the restoring, so that a record that fails is not tried
            // again in every frame.
            const ObjectState state = std::move(chunk.removedObjects.back());
            chunk.removedObjects.pop_back();
            Restore(chunk, state);
        }
    }
}

void ObjectManagerBase::Restore(Chunk& chunk, const ObjectState& state) {
    const Asset<Template> prefab = FindPrefab(state.name);
    // The record is already off the list, so the warning comes once and the object is given up.
    if (!prefab) return WarnOfMissingPrefab(state.name);

    GameObject& object = Instantiate(prefab, state.position, state.rotation, GetTransform());
    object.GetTransform().SetLocalScale(state.scale);
    OnRestored(object);

    Ref<ObjectInfo> info = object.GetComponent<ObjectInfo>();
    if (!info) info = object.AddComponent<ObjectInfo>();
    // The next unloading looks the template up by this name; without it the object could only be
    // deactivated.
    info->myName = state.name;
    info->isDynamic = info->isDynamic || state.isDynamic;
    chunk.objects.push_back(info);
}

Asset<Template> ObjectManagerBase::FindPrefab(std::string_view name) const {
    return prefabDatabase ? prefabDatabase->GetPrefabByName(name) : Asset<Template>{};
}

}  // namespace Torvane
