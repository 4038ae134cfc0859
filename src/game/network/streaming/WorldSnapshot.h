#pragma once

#include "game/core/Prelude.h"

#include <array>
#include <string>
#include <vector>

namespace Torvane {

/// A chunk's place in the grid: x, then z.
using ChunkCoord = std::array<std::int32_t, 2>;

/// What it takes to make a static object again.
struct ObjectState {
    static void Describe(Fields<ObjectState>& fields);

    /// Whether it carries replicated state, which a template could not restore.
    bool HasData() const { return isNetworked; }

    Vector3 position{};
    Quaternion rotation = kIdentity;
    Vector3 scale = kOne;
    std::string name{};  ///< Of its template in the `PrefabDatabase`.
    bool isDynamic = false;
    bool isNetworked = false;
};

struct ChunkData {
    static void Describe(Fields<ChunkData>& fields);

    ChunkCoord coord{};
    std::vector<ObjectState> objects{};
};

/// The static objects of a map as the baker wrote them. A chunk is filled from here when it first loads.
class WorldSnapshot final : public Engine::DataAsset {
public:
    static void Describe(Fields<WorldSnapshot>& fields);

    void Clear() { chunks.clear(); }
    /// Null for a chunk that has no entry.
    const std::vector<ObjectState>* GetStates(ChunkCoord coord) const;
    void SetStates(ChunkCoord coord, std::vector<ObjectState> states);

    std::vector<ChunkData> chunks;
};

}  // namespace Torvane
