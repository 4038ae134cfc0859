#pragma once

#include "engine/base/Math.h"

#include <array>
#include <optional>
#include <variant>

/// Exact tests between the few convex forms that every collider is made of. They keep no state and use no iterative
/// solver with a cache, so equal inputs give equal bits, which movement prediction depends on.
namespace Torvane::Engine::Geometry {

inline Bounds Grown(const Bounds& bounds, float margin) { return {bounds.min - margin, bounds.max + margin}; }
inline Bounds Joined(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
inline bool Overlap(const Bounds& first, const Bounds& second) {
    return first.min.x <= second.max.x && second.min.x <= first.max.x && first.min.y <= second.max.y &&
           second.min.y <= first.max.y && first.min.z <= second.max.z && second.min.z <= first.max.z;
}

/// All points within `radius` of the segment from `a` to `b`; a sphere when the two coincide.
struct Capsule {
    Vector3 a{};
    Vector3 b{};
    float radius = 0;

    Capsule Moved(const Vector3& offset) const { return {a + offset, b + offset, radius}; }
};

struct Box {
    Vector3 center{};
    std::array<Vector3, 3> axes{};  ///< Unit length and at right angles.
    Vector3 halfSize{};
};

/// Its front is the side that cross(b - a, c - a) points to.
struct Triangle {
    Vector3 a{};
    Vector3 b{};
    Vector3 c{};
};

using Convex = std::variant<Capsule, Box, Triangle>;

/// Where a capsule is closest to, or has come to touch, an obstacle.
struct Contact {
    float distance = 0;  ///< The gap (negative inside), or the length travelled for a ray or a sweep.
    Vector3 point{};     ///< On the obstacle.
    Vector3 normal{};    ///< Unit length, away from the obstacle.
};

Bounds BoundsOf(const Capsule& capsule);
Bounds BoundsOf(const Box& box);
/// Inline, as the moves of characters ask it of every triangle kept around them.
inline Bounds BoundsOf(const Triangle& triangle) {
    return {glm::min(triangle.a, glm::min(triangle.b, triangle.c)),
            glm::max(triangle.a, glm::max(triangle.b, triangle.c))};
}
Bounds BoundsOf(const Convex& convex);
/// How far apart two boxes are along the axis that parts them most; not more than the gap between any forms inside
/// them, and zero or less where they overlap.
inline float Gap(const Bounds& first, const Bounds& second) {
    const Vector3 apart = glm::max(first.min - second.max, second.min - first.max);
    float gap = apart.x;
    if (gap < apart.y) gap = apart.y;
    if (gap < apart.z) gap = apart.z;
    return gap;
}
/// What a gap found from bounds must exceed an exact gap by before it can stand in for it: rounding in the exact tests.
inline constexpr float kBoundsSlack = 1e-3f;
Convex Moved(const Convex& convex, const Vector3& offset);

/// The gap between a capsule and an obstacle.
Contact Separation(const Capsule& capsule, const Convex& obstacle);

/// Moves a capsule along the unit `direction` until it touches the obstacle. One that touches already is stopped at
/// once if it moves inwards. An approach that would never get deeper than `graze` is no hit: that is what lets a
/// capsule that rests on one triangle glide over the edge of the next.
std::optional<Contact> Sweep(const Capsule& capsule, const Vector3& direction, float length, const Convex& obstacle,
                             float graze);
/// The same for a capsule whose gap to the obstacle is known, and which may reach it.
std::optional<Contact> Sweep(const Capsule& capsule, const Vector3& direction, float length, const Convex& obstacle,
                             float graze, const Contact& gap);
/// The box that a capsule passes through on a sweep.
Bounds SweptBounds(const Capsule& capsule, const Vector3& direction, float length);
/// False where a sweep of that length, through `swept`, surely misses an obstacle within `obstacle`.
bool MayReach(const Bounds& swept, float length, const Bounds& obstacle);

/// Rays take a unit `direction`, and miss a form that contains their origin.
std::optional<Contact> Raycast(const Vector3& origin, const Vector3& direction, float length, const Capsule& capsule);
std::optional<Contact> Raycast(const Vector3& origin, const Vector3& direction, float length, const Box& box);

bool Overlap(const Box& first, const Box& second);

/// The upward part of the normal of the flattest face that meets at the contact. On the rim of a stair this tells of
/// the tread, where the contact's own normal leans like a steep slope.
float FlattestFaceAt(const Convex& obstacle, const Contact& contact);

}  // namespace Torvane::Engine::Geometry
