#pragma once

#include <cstdint>
#include <map>

#include "engine/graphics/RenderMesh.h"

namespace Torvane::Engine {

class RenderQueue;
struct TerrainData;

/// Blades of grass on the green parts of a terrain, grown in patches around the eye and forgotten behind it.
class Meadow {
public:
    /// `origin` is where the terrain lies in the world. Nothing grows under scenery on `layer`, even scenery that
    /// comes after the grass.
    void Submit(RenderQueue& queue, const TerrainData& data, Vector3 origin, int layer);

private:
    struct Patch {
        RenderMesh mesh;
        float lowest = 0, highest = 0;  ///< Of the ground where its tufts may grow.
    };

    static void Grow(Patch& patch, const TerrainData& data, glm::ivec2 coord, Vector3 origin, int layer);
    /// Lets the grass grow again wherever the scenery changed since the last look.
    void ForgetChangedPatches(Vector3 origin, int layer);

    std::map<std::pair<int, int>, Patch> patches;
    std::uint64_t sceneryMark = 0;
};

}  // namespace Torvane::Engine
