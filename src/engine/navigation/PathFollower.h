#pragma once

#include <DetourPathCorridor.h>
#include <span>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/navigation/NavMesh.h"

namespace Torvane::Engine {

/// A position on the navigation mesh and the run of polygons from there to a goal. Being pushed off the straight line
/// does not spoil it: the corners are worked out afresh from wherever the position is.
class PathFollower {
public:
    struct Heading {
        Vector3 corner{};     ///< The next point to walk straight to.
        float remaining = 0;  ///< Over the ground, to the end of the path.
    };

    /// Starts at `place`, with nowhere to go.
    PathFollower(Asset<NavMesh> mesh, const NavMesh::Place& place);

    /// Leads to the point of the follower's own island that is nearest to `goal`.
    void Plan(Vector3 goal);
    /// The search gave up on the way, so it pays to search again from further along.
    bool IsPartial() const { return partial; }

    Heading Look();
    /// Slides along the edge of the mesh where the step would leave it.
    void Move(Vector3 step);
    Vector3 Position() const;

private:
    /// Where the way leaves one polygon of the path for the next.
    struct Portal {
        Vector3 left{};
        Vector3 right{};
    };

    /// The first `count` bends of the straight way from the position to the target, with the start left out where
    /// it is the position itself.
    int FindCorners(std::span<Vector3> corners);
    /// The funnel walk through `portals` from `start` to `end`: the bends of the tightest way along the first
    /// `pathCount` polygons, at most as many as `corners` holds.
    int PullString(std::span<Vector3> corners, Vector3 start, int pathCount) const;
    /// Brings `portals` up to date with the path. False where the path crosses something other than ground.
    bool UpdatePortals();

    Asset<NavMesh> mesh;
    NavMesh::Islands island;
    dtQueryFilter filter;
    dtPathCorridor corridor;
    bool partial = false;
    /// The crossings of the path are worked out once: walking only drops polygons from its front.
    std::vector<dtPolyRef> portalPath;
    std::vector<Portal> portals;  ///< Between `portalPath[i]` and the one after it, the last first.
    dtPolyRef endPolygon = 0;
    Vector3 endGoal{NAN};
    Vector3 end{};  ///< The target as the last polygon bounds it.
};

}  // namespace Torvane::Engine
