#pragma once

#include <map>

#include "engine/graphics/RenderMesh.h"

namespace Torvane::Engine {

class RenderQueue;
struct TerrainData;

/// Blades of grass on the green parts of a terrain, grown in patches around the eye and forgotten behind it.
class Meadow {
public:
    /// `origin` is where the terrain lies in the world. Nothing grows under scenery on `layer`.
    void Submit(RenderQueue& queue, const TerrainData& data, Vector3 origin, int layer);

private:
    std::map<std::pair<int, int>, RenderMesh> patches;
};

}  // namespace Torvane::Engine
