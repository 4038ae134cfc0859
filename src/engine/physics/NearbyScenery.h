#pragma once

#include "engine/physics/geometry/TriangleSet.h"
#include "engine/physics/world/Proxies.h"

namespace Torvane::Engine::Physics {

/// What one who casts many short rays in one place, as a walker looking for the ground does, keeps of the scenery
/// around its last rays: the colliders there and their triangles. Each ray finds what it would find without them.
struct NearbyScenery {
    NearSolids solids;
    Geometry::NearbyTriangles triangles;

    /// Lets go of what was kept.
    void Clear() {
        solids = {};
        triangles.Clear();
    }
};

}  // namespace Torvane::Engine::Physics
