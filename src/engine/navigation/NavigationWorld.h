#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Torvane::Engine {

class PathAgent;

/// A runtime's enabled surfaces and agents, oldest first.
struct NavigationWorld {
    /// The mesh only approximates the ground; the ground itself is looked for this far above and below it.
    static constexpr float kGroundTolerance = 0.9f;

    static NavigationWorld& Current() { return Runtime::Current().Service<NavigationWorld>(); }

    /// Empty without a surface.
    Asset<NavMesh> Mesh() const { return surfaces.empty() ? Asset<NavMesh>() : surfaces.front()->mesh; }

    std::vector<Ref<NavMeshSurface>> surfaces;
    std::vector<Ref<PathAgent>> agents;
};

}  // namespace Torvane::Engine
