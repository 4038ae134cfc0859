#include "engine/navigation/PathFollower.h"

#include <DetourCommon.h>
#include <algorithm>
#include <array>
#include <bit>
#include <glm/gtc/type_ptr.hpp>
#include <ranges>

namespace Torvane::Engine {
namespace {

constexpr int kMaxPolygons = 256;
constexpr int kCornersAhead = 4;  ///< Beyond these, the way is reckoned as a straight line.
constexpr float kShortcutRange = 30;
constexpr float kCornerClearance = 0.12f;
/// How far, over the ground, the point found on the mesh may lie from the one sought, and still be that one.
constexpr float kOnGround = 0.01f;
constexpr float kNearCorner = 0.01f;   ///< A corner this near the position is where it stands.
constexpr float kNearPortal = 0.001f;  ///< A start this near the first crossing is already past it.

/// The crossing from one polygon into the next: the shared edge, or the part of it that both tiles have.
std::optional<std::pair<Vector3, Vector3>> Crossing(const dtNavMesh& navMesh, dtPolyRef from, dtPolyRef to) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(navMesh.getTileAndPolyByRef(from, &tile, &poly))) return std::nullopt;
    const dtLink* link = nullptr;
    for (unsigned int index = poly->firstLink; index != DT_NULL_LINK; index = tile->links[index].next) {
        if (tile->links[index].ref == to) {
            link = &tile->links[index];
            break;
        }
    }
    if (!link) return std::nullopt;
    const float* first = &tile->verts[poly->verts[link->edge] * 3];
    const float* second = &tile->verts[poly->verts[(link->edge + 1) % poly->vertCount] * 3];
    std::pair<Vector3, Vector3> ends{glm::make_vec3(first), glm::make_vec3(second)};
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        constexpr float kStep = 1.0f / 255.0f;
        dtVlerp(&ends.first.x, first, second, link->bmin * kStep);
        dtVlerp(&ends.second.x, first, second, link->bmax * kStep);
    }
    return ends;
}

bool IsGround(const dtNavMesh& navMesh, dtPolyRef polygon) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    return dtStatusSucceed(navMesh.getTileAndPolyByRef(polygon, &tile, &poly)) && poly->getType() == DT_POLYTYPE_GROUND;
}

/// A point just outside the bend at `corner`, and just beyond it. Walking exactly through a corner, or along an edge,
/// leaves it to rounding which polygon the walker is in, and it would step back and forth there for ever.
Vector3 PointPast(Vector3 from, Vector3 corner, Vector3 next) {
    const Vector3 ahead = Normalized(Flat(corner - from));
    const Vector3 right = Cross(kUp, ahead);
    return corner + (ahead - right * Sign(Dot(next - corner, right))) * kCornerClearance;
}

}  // namespace

PathFollower::PathFollower(Asset<NavMesh> navMesh, const NavMesh::Place& place)
    : mesh(std::move(navMesh)), island(place.island) {
    filter.setIncludeFlags(island);
    // The corridor wants room for what one move or shortcut adds to a full path.
    corridor.init(2 * kMaxPolygons);
    corridor.reset(place.polygon, &place.point.x);
}

void PathFollower::Plan(Vector3 goal) {
    partial = false;
    const std::optional<NavMesh::Place> end = mesh->Nearest(goal, island);
    if (!end) return;

    dtNavMeshQuery& query = mesh->Query();
    std::array<dtPolyRef, kMaxPolygons> polygons{};
    int count = 0;
    const dtStatus status = query.findPath(corridor.getFirstPoly(), end->polygon, corridor.getPos(), &end->point.x,
                                           &filter, polygons.data(), &count, kMaxPolygons);
    if (dtStatusFailed(status) || count == 0) return;

    Vector3 target = end->point;
    if (polygons[count - 1] != end->polygon) {
        query.closestPointOnPoly(polygons[count - 1], &end->point.x, &target.x, nullptr);
        partial = dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    }
    corridor.setCorridor(&target.x, polygons.data(), count);
    // The search goes from edge to edge, which over open ground is not the straight way.
    corridor.optimizePathVisibility(&target.x, std::min(Distance(Position(), target), kShortcutRange), &query, &filter);
}

PathFollower::Heading PathFollower::Look() {
    std::array<Vector3, kCornersAhead> corners{};
    const int count = FindCorners(corners);
    const Vector3 target = glm::make_vec3(corridor.getTarget());
    Heading heading{count > 1 ? PointPast(Position(), corners[0], corners[1]) : count > 0 ? corners[0] : target};
    Vector3 from = Position();
    for (int index = 0; index < count; ++index) {
        heading.remaining += Length(Flat(corners[index] - std::exchange(from, corners[index])));
    }
    heading.remaining += Length(Flat(target - from));
    return heading;
}

void PathFollower::Move(Vector3 step) {
    const Vector3 from = Position();
    const Vector3 wanted = from + step;
    corridor.movePosition(&wanted.x, &mesh->Query(), &filter);
    if (Position() != from || step == kZero) return;

    // The step was refused, though it may end on open ground: where two tiles meet, each has its own copy of the edge
    // between them, and the two can lie a hair apart. A step that ends in between is in neither polygon, and the
    // search along the surface stays where it is, as it would again every frame at the same pace. Then the follower
    // steps onto the polygon under the wanted point itself and searches its way afresh.
    const std::optional<NavMesh::Place> place = mesh->Nearest(wanted, island);
    if (!place || SqrLength(Flat(place->point - wanted)) > kOnGround * kOnGround) return;
    const Vector3 target = glm::make_vec3(corridor.getTarget());
    const bool fellShort = partial;
    corridor.reset(place->polygon, &place->point.x);
    Plan(target);
    // The target is where the last search gave up, not the goal, and the way on is still to be found from there.
    partial = partial || fellShort;
}

std::optional<Vector3> PathFollower::StartAt(dtPolyRef polygon, Vector3 position) {
    if (polygon != startPolygon) {
        startPolygon = polygon;
        startCornerCount = 0;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(mesh->Query().getAttachedNavMesh()->getTileAndPolyByRef(polygon, &tile, &poly))) {
            for (int index = 0; index < poly->vertCount; ++index) {
                std::copy_n(&tile->verts[poly->verts[index] * 3], 3, &startCorners[index * 3]);
            }
            startCornerCount = poly->vertCount;
        }
    }
    // Over the polygon the boundary search answers the position itself, so it is asked only where the walker stands on
    // or past an edge, as after sliding along one.
    if (startCornerCount >= 3 && IsFinite(position) &&
        dtPointInPolygon(&position.x, startCorners.data(), startCornerCount)) {
        return position;
    }
    Vector3 start{};
    if (dtStatusFailed(mesh->Query().closestPointOnPolyBoundary(polygon, &position.x, &start.x))) return std::nullopt;
    return start;
}

bool PathFollower::UpdatePortals() {
    const std::span<const dtPolyRef> path(corridor.getPath(), static_cast<std::size_t>(corridor.getPathCount()));
    const dtNavMesh& navMesh = *mesh->Query().getAttachedNavMesh();
    // Stored last first, so that what walking leaves behind comes off the back.
    const bool isTail =
        path.size() <= portalPath.size() &&
        std::ranges::equal(path, portalPath | std::views::reverse | std::views::drop(portalPath.size() - path.size()));
    if (isTail) {
        portalPath.resize(path.size());
        portals.resize(std::max<std::size_t>(path.size(), 1) - 1);
        return true;
    }
    portalPath.assign(path.rbegin(), path.rend());
    portals.clear();
    ++portalsEpoch;
    for (std::size_t index = path.size() - 1; index-- > 0;) {
        const auto crossing = Crossing(navMesh, path[index], path[index + 1]);
        if (!crossing) {
            portalPath.clear();
            return false;
        }
        portals.push_back({crossing->first, crossing->second});
    }
    if (!std::ranges::all_of(path, [&](dtPolyRef polygon) { return IsGround(navMesh, polygon); })) {
        portalPath.clear();
        return false;
    }
    return true;
}

int PathFollower::PullString(std::span<Vector3> corners, Vector3 start, int pathCount) {
    const int most = static_cast<int>(corners.size());
    int count = 0;
    // False once the way is complete or the corners are.
    const auto append = [&](const Vector3& point, bool isEnd) {
        if (count > 0 && dtVequal(&corners[count - 1].x, &point.x)) return true;
        corners[count++] = point;
        return count < most && !isEnd;
    };
    const auto portal = [&](int index) -> const Portal& { return portals[portals.size() - 1 - index]; };

    if (!append(start, false)) return count;

    // One side of the funnel: its corner, whether that corner is the end, and the crossing it came from.
    struct Side {
        Vector3 point;
        bool isEnd = false;
        int index = 0;
    };
    Vector3 apex = start;
    int apexIndex = 0;
    Side left{start};
    Side right{start};
    bool done = false;
    // Set once the apex first leaves the start: where the bends beyond it are to be kept from.
    std::optional<int> keepFrom;
    // Narrows the funnel on `near`'s side to `next`; where that would cross `far`, `far`'s corner becomes the
    // new apex and the walk starts again from it (true). `turn` is 1 for the right side and -1 for the left, so
    // that the one test serves both.
    const auto narrow = [&](Side& near, const Side& far, Vector3 next, bool isLast, int index, float turn) {
        if (turn * dtTriArea2D(&apex.x, &near.point.x, &next.x) > 0) return false;
        if (dtVequal(&apex.x, &near.point.x) || turn * dtTriArea2D(&apex.x, &far.point.x, &next.x) > 0) {
            near = {next, isLast, index};
            return false;
        }
        apex = far.point;
        apexIndex = far.index;
        done = !append(apex, far.isEnd);
        left.point = right.point = apex;
        left.index = right.index = apexIndex;
        return true;
    };
    // A path of one polygon goes straight to the end.
    const int steps = pathCount > 1 ? pathCount : 0;
    for (int index = 0; index < steps && !done; ++index) {
        const bool isLast = index + 1 >= pathCount;
        const Vector3 nextLeft = isLast ? end : portal(index).left;
        const Vector3 nextRight = isLast ? end : portal(index).right;
        if (index == 0) {
            float along = 0;
            if (dtDistancePtSegSqr2D(&apex.x, &nextLeft.x, &nextRight.x, along) < kNearPortal * kNearPortal) continue;
        }
        if (!narrow(right, left, nextRight, isLast, index, 1) && !narrow(left, right, nextLeft, isLast, index, -1))
            continue;
        index = apexIndex;
        if (keepFrom || done) continue;
        const Beyond::Key key{portalsEpoch, pathCount - apexIndex, count, most,
                              std::bit_cast<std::array<std::uint32_t, 3>>(apex)};
        if (key == beyond.key) {
            std::copy_n(beyond.bends.begin(), beyond.count, corners.begin() + count);
            return count + beyond.count;
        }
        beyond.key = key;
        keepFrom = count;
    }
    if (!done) append(end, true);
    if (keepFrom) {
        beyond.count = count - *keepFrom;
        if (beyond.count <= static_cast<int>(beyond.bends.size())) {
            std::copy(corners.begin() + *keepFrom, corners.begin() + count, beyond.bends.begin());
        } else {
            beyond.key = {};
        }
    }
    return count;
}

int PathFollower::FindCorners(std::span<Vector3> corners) {
    dtNavMeshQuery& query = mesh->Query();
    const int pathCount = corridor.getPathCount();
    if (pathCount <= 0 || !UpdatePortals()) {
        // A path that the walk cannot have made, or one over links, is left to the library.
        std::array<unsigned char, kCornersAhead> flags{};
        std::array<dtPolyRef, kCornersAhead> polygons{};
        return corridor.findCorners(&corners[0].x, flags.data(), polygons.data(), static_cast<int>(corners.size()),
                                    &query, &filter);
    }

    // The string is pulled through the crossings worked out before, as the library would pull it, between these ends.
    const dtPolyRef* path = corridor.getPath();
    const Vector3 position = Position();
    const Vector3 goal = glm::make_vec3(corridor.getTarget());
    const std::optional<Vector3> start = StartAt(path[0], position);
    if (!start) return 0;
    if (endPolygon != path[pathCount - 1] || endGoal != goal) {
        ++portalsEpoch;
        if (dtStatusFailed(query.closestPointOnPolyBoundary(path[pathCount - 1], &goal.x, &end.x))) return 0;
        endPolygon = path[pathCount - 1];
        endGoal = goal;
    }

    const int count = PullString(corners, *start, pathCount);

    // As near as this, the first corner is where the walker stands.
    int first = 0;
    while (first < count && dtVdist2DSqr(&corners[first].x, &position.x) <= kNearCorner * kNearCorner) ++first;
    std::copy(corners.begin() + first, corners.begin() + count, corners.begin());
    return count - first;
}

Vector3 PathFollower::Position() const { return glm::make_vec3(corridor.getPos()); }

}  // namespace Torvane::Engine
