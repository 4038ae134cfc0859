/*
 * Finds how far a ray gets before it meets a shade-casting polygon of the sketch. The constructor
 * cuts the polygons into triangles, and Split sorts them into a tree of boxes that Cast then walks
 * without changing it. Split reorders the triangles in place, so that a leaf can name its own as
 * one unbroken range. Enter and Triangle::Cast answer a miss with infinity, which never beats a
 * finite reach.
 */
#include "baker/shape/Occluder.h"

#include <array>

namespace Torvane::Baker {
namespace {

constexpr int kLeafSize = 4;
// Bounds the stack in Cast. A node this deep stays a leaf, however many triangles it holds.
constexpr int kMaxDepth = 48;
constexpr float kMiss = INFINITY;

/// Where the ray enters the box.
float Enter(const Engine::Bounds& box, Vector3 origin, Vector3 inverseDirection) {
    const Vector3 a = (box.min - origin) * inverseDirection, b = (box.max - origin) * inverseDirection;
    // The 0 lets a ray that starts inside the box enter at once, and makes a box behind the origin
    // a miss.
    const float in = std::max(std::max(std::min(a.x, b.x), std::min(a.y, b.y)), std::max(std::min(a.z, b.z), 0.f));
    const float out = std::min(std::min(std::max(a.x, b.x), std::max(a.y, b.y)), std::max(a.z, b.z));
    return in <= out ? in : kMiss;
}

}  // namespace

float Occluder::Triangle::Cast(Vector3 origin, Vector3 direction, Side side) const {
    // The Möller-Trumbore test. The determinant is positive where the ray runs against edge1 x
    // edge2, which is the front. With edges (1,0,0) and (0,1,0) at the origin, a ray from
    // (.25,.25,2) along -z gets determinant 1, u = v = .25 and distance 2.
    const Vector3 p = Cross(direction, edge2);
    const float determinant = Dot(edge1, p);
    if (determinant == 0 || side == (determinant > 0 ? Side::Back : Side::Front)) return kMiss;
    const Vector3 offset = (origin - corner) * (1 / determinant);
    const float u = Dot(offset, p);
    if (u < 0 || u > 1) return kMiss;
    const Vector3 q = Cross(offset, edge1);
    const float v = Dot(direction, q), distance = Dot(edge2, q);
    return v >= 0 && u + v <= 1 && distance > 0 ? distance : kMiss;
}

Occluder::Occluder(const Sketch& sketch, std::span<const SketchMaterial> materials) {
    for (const Polygon& polygon : sketch.polygons) {
        if (!polygon.castsShade || !materials[polygon.material].IsLit()) continue;
        const auto at = [&](size_t i) { return polygon.corners[i].position; };
        for (size_t i = 2; i < polygon.corners.size(); ++i)
            triangles.push_back({at(0), at(i - 1) - at(0), at(i) - at(0)});
    }
    if (triangles.empty()) return;
    nodes.push_back({{}, 0, static_cast<int>(triangles.size())});
    Split(0, 0);
}

void Occluder::Split(size_t index, int depth) {
    // Nodes are looked up by index each time, because push_back may move them.
    const int first = nodes[index].first, count = nodes[index].count;
    const std::span own(triangles.begin() + first, static_cast<size_t>(count));
    Engine::Bounds centers;
    for (const Triangle& triangle : own) {
        for (const Vector3& edge : {kZero, triangle.edge1, triangle.edge2})
            nodes[index].bounds.Add(triangle.corner + edge);
        centers.Add(triangle.Center());
    }
    if (count <= kLeafSize || depth == kMaxDepth) return;

    const Vector3 size = centers.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const float middle = centers.Center()[axis];
    const auto high = std::ranges::partition(own, [&](const Triangle& t) { return t.Center()[axis] < middle; });
    int low = count - static_cast<int>(high.size());
    // Centres that coincide all land on one side. Halving by count still fills both children: 10
    // triangles become 5 and 5.
    if (low == 0 || low == count) low = count / 2;

    const size_t children = nodes.size();
    nodes[index].first = static_cast<int>(children);
    // A count of 0 marks an inner node, so its `first` now means the left of two adjacent
    // children.
    nodes[index].count = 0;
    nodes.push_back({{}, first, low});
    nodes.push_back({{}, first + low, count - low});
    Split(children, depth + 1);
    Split(children + 1, depth + 1);
}

float Occluder::Cast(Vector3 origin, Vector3 direction, float reach, Side side) const {
    if (nodes.empty()) return reach;
    Vector3 inverse{};
    // A huge finite number in place of 1 / 0, since infinity times a zero offset would be NaN for
    // an origin on a box plane.
    for (int i = 0; i < 3; ++i) inverse[i] = direction[i] != 0 ? 1 / direction[i] : 1e30f;
    struct Pending {
        const Node* node;
        float distance;
    };
    // Visiting a node swaps it for at most two children, so the stack grows by no more than one a
    // level.
    std::array<Pending, kMaxDepth + 2> stack{};
    size_t size = 0;
    stack[size++] = {nodes.data(), 0};
    while (size > 0) {
        const auto [node, distance] = stack[--size];
        // The reach may have shrunk since the node was pushed.
        if (distance >= reach) continue;
        if (node->count > 0) {
            for (const Triangle& triangle :
                 std::span(triangles.begin() + node->first, static_cast<size_t>(node->count)))
                reach = std::min(reach, triangle.Cast(origin, direction, side));
            continue;
        }
        const Node* children = nodes.data() + node->first;
        Pending near{children, Enter(children[0].bounds, origin, inverse)};
        Pending far{children + 1, Enter(children[1].bounds, origin, inverse)};
        if (far.distance < near.distance) std::swap(near, far);
        if (far.distance < reach) stack[size++] = far;
        // Pushed last to be visited first, as a hit in the nearer box can rule out the farther
        // one.
        if (near.distance < reach) stack[size++] = near;
    }
    return reach;
}

}  // namespace Torvane::Baker
