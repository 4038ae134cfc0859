#pragma once

#include <DetourPathCorridor.h>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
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
    int PullString(std::span<Vector3> corners, Vector3 start, int pathCount);
    /// Where the string starts from `position`: the nearest point on the boundary of the path's first polygon, which
    /// is the position itself where it lies over that polygon. None where the polygon is gone.
    std::optional<Vector3> StartAt(dtPolyRef polygon, Vector3 position);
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
    /// The corners of the polygon that the path starts in, kept while the walker stays in it.
    dtPolyRef startPolygon = 0;
    int startCornerCount = 0;
    std::array<float, 3 * DT_VERTS_PER_POLYGON> startCorners{};
    dtPolyRef endPolygon = 0;
    Vector3 endGoal{NAN};
    Vector3 end{};  ///< The target as the last polygon bounds it.
    /// Counts the changes to `portals` and `end` that are more than dropping crossings from the front.
    std::uint32_t portalsEpoch = 0;

    /// Once the funnel's apex has left the start for a corner, the rest of the walk reads nothing but that corner,
    /// where it lies along the path, how many corners are taken and the crossings ahead of it. Walking moves the start,
    /// but mostly not the first corner, so the bends beyond it are kept and given again while all that stays.
    struct Beyond {
        struct Key {
            std::uint32_t epoch = 0;
            int polygonsLeft = -1;  ///< From the corner's crossing to the end of the path.
            int taken = 0;          ///< Corners, the start and this one included.
            int most = 0;
            std::array<std::uint32_t, 3> corner{};  ///< Its bits.
            bool operator==(const Key&) const = default;
        };
        Key key;
        int count = 0;
        std::array<Vector3, 4> bends{};
    };
    Beyond beyond;
};

}  // namespace Torvane::Engine
