#include "engine/navigation/PathFollower.h"

#include <array>
#include <glm/gtc/type_ptr.hpp>

namespace Torvane::Engine {
namespace {

constexpr int kMaxPolygons = 256;
constexpr int kCornersAhead = 4;  ///< Beyond these, the way is reckoned as a straight line.
constexpr float kShortcutRange = 30;
constexpr float kCornerClearance = 0.12f;
/// How far, over the ground, the point found on the mesh may lie from the one sought, and still be that one.
constexpr float kOnGround = 0.01f;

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
    std::array<dtPolyRef, kMaxPolygons> polygons;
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
    std::array<Vector3, kCornersAhead> corners;
    std::array<unsigned char, kCornersAhead> flags;
    std::array<dtPolyRef, kCornersAhead> polygons;
    const int count =
        corridor.findCorners(&corners[0].x, flags.data(), polygons.data(), kCornersAhead, &mesh->Query(), &filter);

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
    corridor.reset(place->polygon, &place->point.x);
    Plan(target);
}

Vector3 PathFollower::Position() const { return glm::make_vec3(corridor.getPos()); }

}  // namespace Torvane::Engine
