#include "engine/physics/geometry/Convex.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Engine::Geometry {
namespace {

constexpr float kTiny = 1e-12f;      ///< Squared lengths below this have no direction.
constexpr float kTouching = 1e-4f;   ///< A sweep has arrived when the gap is smaller.
constexpr float kParallel = 1e-4f;   ///< A sweep that closes less than this per unit travelled runs alongside.
constexpr float kGrazeReach = 0.5f;  ///< How far past its end a sweep looks to tell a graze from a hit.
constexpr float kOnFace = 1e-3f;     ///< A point this close to a box's face lies on it.
constexpr int kMaxSweepIterations = 16;

struct PointPair {
    Vector3 onSegment{};
    Vector3 onObstacle{};

    float GapSquared() const { return SqrLength(onSegment - onObstacle); }
};

/// A segment with what every test of it needs.
struct Segment {
    Segment(const Vector3& from, const Vector3& to)
        : from(from), to(to), along(to - from), lengthSquared(SqrLength(along)) {}

    Vector3 from{};
    Vector3 to{};
    Vector3 along{};
    float lengthSquared;
};

// The small helpers of the gap to a triangle run several times for each gap that a move asks for; left to itself the
// compiler calls them, and the calls cost about as much as their arithmetic.
[[gnu::always_inline]] inline Vector3 ClosestOn(const Segment& segment, const Vector3& point) {
    if (segment.lengthSquared < kTiny) return segment.from;
    return segment.from +
           segment.along * std::clamp(Dot(point - segment.from, segment.along) / segment.lengthSquared, 0.0f, 1.0f);
}

Vector3 ClosestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) { return ClosestOn({a, b}, point); }

[[gnu::always_inline]] inline PointPair ClosestBetween(const Segment& first, const Segment& second) {
    const Vector3 across = Cross(first.along, second.along);
    const float skew = SqrLength(across);
    const float along = skew < kTiny ? 0 : Dot(Cross(second.from - first.from, second.along), across) / skew;
    const Vector3 onSecond = ClosestOn(second, first.from + first.along * std::clamp(along, 0.0f, 1.0f));
    const Vector3 onFirst = ClosestOn(first, onSecond);
    return {onFirst, ClosestOn(second, onFirst)};
}

/// The squared gap between the boxes around two segments, which no pair of their points is nearer than.
[[gnu::always_inline]] inline float BoxGapSquared(const Segment& first, const Segment& second) {
    const Vector3 apart = glm::max(glm::min(second.from, second.to) - glm::max(first.from, first.to),
                                   glm::min(first.from, first.to) - glm::max(second.from, second.to));
    return SqrLength(glm::max(apart, 0.0f));
}

/// The closest points of a segment and a triangle's edges; of equally near edges, the first. The edges are tried
/// nearest box first, and one whose box lies further off than the best pair so far cannot hold a nearer pair.
PointPair ClosestToEdges(const Segment& segment, const Triangle& triangle) {
    const std::array<Segment, 3> edges{Segment(triangle.a, triangle.b), Segment(triangle.b, triangle.c),
                                       Segment(triangle.c, triangle.a)};
    const std::array<float, 3> floors{BoxGapSquared(segment, edges[0]), BoxGapSquared(segment, edges[1]),
                                      BoxGapSquared(segment, edges[2])};
    std::array<int, 3> order{0, 1, 2};
    if (floors[order[1]] < floors[order[0]]) std::swap(order[0], order[1]);
    if (floors[order[2]] < floors[order[1]]) std::swap(order[1], order[2]);
    if (floors[order[1]] < floors[order[0]]) std::swap(order[0], order[1]);

    PointPair best = ClosestBetween(segment, edges[order[0]]);
    float bestGap = best.GapSquared();
    int bestEdge = order[0];
    for (const int edge : {order[1], order[2]}) {
        const float reach = std::sqrt(bestGap) + kBoundsSlack;
        if (floors[edge] > reach * reach) break;
        const PointPair pair = ClosestBetween(segment, edges[edge]);
        const float gap = pair.GapSquared();
        if (gap < bestGap || (gap == bestGap && edge < bestEdge)) {
            best = pair;
            bestGap = gap;
            bestEdge = edge;
        }
    }
    return best;
}

/// The contact for a pair of closest points; `fallback` is the normal when they coincide.
Contact ContactOf(const PointPair& pair, float radius, const Vector3& fallback) {
    const float gapSquared = pair.GapSquared();
    if (gapSquared < kTiny) return {-radius, pair.onObstacle, fallback};
    const float gap = std::sqrt(gapSquared);
    return {gap - radius, pair.onObstacle, (pair.onSegment - pair.onObstacle) / gap};
}

Vector3 NormalOf(const Triangle& triangle) {
    const Vector3 across = Cross(triangle.b - triangle.a, triangle.c - triangle.a);
    return SqrLength(across) < kTiny ? kZero : glm::normalize(across);
}

[[gnu::always_inline]] inline bool LiesOver(const Triangle& triangle, const Vector3& normal, const Vector3& point) {
    const auto inside = [&](const Vector3& from, const Vector3& to) {
        return Dot(Cross(to - from, point - from), normal) >= 0;
    };
    return inside(triangle.a, triangle.b) && inside(triangle.b, triangle.c) && inside(triangle.c, triangle.a);
}

Vector3 ToBoxAxes(const Box& box, const Vector3& vector) {
    return {Dot(vector, box.axes[0]), Dot(vector, box.axes[1]), Dot(vector, box.axes[2])};
}

Vector3 FromBoxAxes(const Box& box, const Vector3& vector) {
    return box.axes[0] * vector.x + box.axes[1] * vector.y + box.axes[2] * vector.z;
}

Contact SeparationFrom(const Capsule& capsule, const Capsule& other) {
    const PointPair pair = ClosestBetween({capsule.a, capsule.b}, {other.a, other.b});
    // Two upright bodies spawned on one spot part sideways, not on top of each other.
    Contact contact = ContactOf(pair, capsule.radius + other.radius, kRight);
    contact.point += contact.normal * other.radius;
    return contact;
}

Contact SeparationFrom(const Capsule& capsule, const Triangle& triangle) {
    const Vector3 normal = NormalOf(triangle);
    const bool hasArea = normal != kZero;
    const float heightA = Dot(capsule.a - triangle.a, normal);
    const float heightB = Dot(capsule.b - triangle.a, normal);
    if (heightA * heightB < 0) {
        const Vector3 crossing = capsule.a + (capsule.b - capsule.a) * (heightA / (heightA - heightB));
        if (LiesOver(triangle, normal, crossing))
            return {std::min(heightA, heightB) - capsule.radius, crossing, normal};
    } else if (hasArea) {
        const bool aIsNearer = std::abs(heightA) <= std::abs(heightB);
        const Vector3& end = aIsNearer ? capsule.a : capsule.b;
        const float height = aIsNearer ? heightA : heightB;
        if (LiesOver(triangle, normal, end)) {
            return {std::abs(height) - capsule.radius, end - normal * height, height < 0 ? -normal : normal};
        }
    }

    const PointPair closest = ClosestToEdges({capsule.a, capsule.b}, triangle);
    return ContactOf(closest, capsule.radius, hasArea ? normal : kUp);
}

/// The point of the segment a..b that is closest to the box around the origin. The squared distance is convex along
/// the segment and its slope is linear between the places where the segment crosses a face's plane, so the zero of
/// the slope is found exactly by bracketing it with those places.
Vector3 ClosestToCenteredBox(const Vector3& a, const Vector3& b, const Vector3& halfSize) {
    const Vector3 along = b - a;
    const auto slopeAt = [&](float t) {
        const Vector3 point = a + along * t;
        return Dot(point - glm::clamp(point, -halfSize, halfSize), along);
    };
    float low = 0, lowSlope = slopeAt(0);
    if (lowSlope >= 0) return a;
    float high = 1, highSlope = slopeAt(1);
    if (highSlope <= 0) return b;

    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) continue;
        for (const float face : {-halfSize[axis], halfSize[axis]}) {
            const float t = (face - a[axis]) / along[axis];
            if (t <= low || t >= high) continue;
            const float slope = slopeAt(t);
            (slope < 0 ? low : high) = t;
            (slope < 0 ? lowSlope : highSlope) = slope;
        }
    }
    return a + along * (low + (high - low) * lowSlope / (lowSlope - highSlope));
}

/// The shortest way out through a face, for a segment that enters the box around the origin.
Contact ExitFromCenteredBox(const Vector3& a, const Vector3& b, const Vector3& inside, const Vector3& halfSize) {
    Contact exit{-INFINITY, inside, kUp};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const float gap = std::min(a[axis] * side, b[axis] * side) - halfSize[axis];
            if (gap <= exit.distance) continue;
            exit = {gap, inside, kZero};
            exit.normal[axis] = side;
            exit.point[axis] = halfSize[axis] * side;
        }
    }
    return exit;
}

Contact SeparationFrom(const Capsule& capsule, const Box& box) {
    const Vector3 a = ToBoxAxes(box, capsule.a - box.center);
    const Vector3 b = ToBoxAxes(box, capsule.b - box.center);
    const Vector3 closest = ClosestToCenteredBox(a, b, box.halfSize);
    const PointPair pair{closest, glm::clamp(closest, -box.halfSize, box.halfSize)};
    const Contact local = pair.GapSquared() < kTouching * kTouching ? ExitFromCenteredBox(a, b, closest, box.halfSize)
                                                                    : ContactOf(pair, 0, kUp);
    return {local.distance - capsule.radius, box.center + FromBoxAxes(box, local.point),
            FromBoxAxes(box, local.normal)};
}

/// How far a sweep has gone, and the gap there.
struct Progress {
    float travelled = 0;
    Contact gap;
};

/// Advances until the gap has closed to `-depth`. The gap to a convex obstacle is a convex function of the length
/// travelled, so following its tangent never overshoots, and reaches a plane in one step.
std::optional<Progress> Advance(const Capsule& capsule, const Vector3& direction, Progress progress, float length,
                                const Convex& obstacle, float depth) {
    for (int iteration = 1;; ++iteration) {
        const float closing = -Dot(progress.gap.normal, direction);
        if (closing < kParallel) return std::nullopt;
        if (progress.gap.distance + depth < kTouching || iteration == kMaxSweepIterations) return progress;
        progress.travelled += (progress.gap.distance + depth) / closing;
        if (progress.travelled > length) return std::nullopt;
        progress.gap = Separation(capsule.Moved(direction * progress.travelled), obstacle);
    }
}

/// Where a ray from `offset` first comes within `radius` of the origin; `direction` need not be of unit length.
std::optional<float> EnterRadius(const Vector3& offset, const Vector3& direction, float radius) {
    const float speedSquared = SqrLength(direction);
    if (speedSquared < kTiny) return std::nullopt;
    const float nearest = -Dot(offset, direction) / speedSquared;
    const float halfChordSquared = radius * radius - SqrLength(offset + direction * nearest);
    if (halfChordSquared < 0) return std::nullopt;
    const float entry = nearest - std::sqrt(halfChordSquared / speedSquared);
    return entry >= 0 ? std::optional(entry) : std::nullopt;
}

float ReachAlong(const Box& box, const Vector3& axis) { return Dot(glm::abs(ToBoxAxes(box, axis)), box.halfSize); }

}  // namespace

Bounds BoundsOf(const Capsule& capsule) {
    return Grown({glm::min(capsule.a, capsule.b), glm::max(capsule.a, capsule.b)}, capsule.radius);
}

Bounds BoundsOf(const Box& box) {
    Vector3 reach(0);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(box.axes[axis]) * box.halfSize[axis];
    return {box.center - reach, box.center + reach};
}

Bounds BoundsOf(const Convex& convex) {
    return std::visit([](const auto& form) { return BoundsOf(form); }, convex);
}

Convex Moved(const Convex& convex, const Vector3& offset) {
    if (const auto* box = std::get_if<Box>(&convex)) return Box{box->center + offset, box->axes, box->halfSize};
    if (const auto* capsule = std::get_if<Capsule>(&convex)) return capsule->Moved(offset);
    const auto& triangle = std::get<Triangle>(convex);
    return Triangle{triangle.a + offset, triangle.b + offset, triangle.c + offset};
}

Contact Separation(const Capsule& capsule, const Convex& obstacle) {
    return std::visit([&](const auto& form) { return SeparationFrom(capsule, form); }, obstacle);
}

Bounds SweptBounds(const Capsule& capsule, const Vector3& direction, float length) {
    const Bounds start = BoundsOf(capsule);
    const Vector3 travel = direction * length;
    return {glm::min(start.min, start.min + travel), glm::max(start.max, start.max + travel)};
}

bool MayReach(const Bounds& swept, float length, const Bounds& obstacle) {
    // Every step of an advance covers at least the gap, so an obstacle that stays further from the whole sweep than
    // its length shared among the steps is neither reached nor stopped at.
    return Gap(swept, obstacle) <= std::max(kTouching, length / (kMaxSweepIterations - 1)) + kBoundsSlack;
}

std::optional<Contact> Sweep(const Capsule& capsule, const Vector3& direction, float length, const Convex& obstacle,
                             float graze) {
    if (!MayReach(SweptBounds(capsule, direction, length), length, BoundsOf(obstacle))) return std::nullopt;
    return Sweep(capsule, direction, length, obstacle, graze, Separation(capsule, obstacle));
}

std::optional<Contact> Sweep(const Capsule& capsule, const Vector3& direction, float length, const Convex& obstacle,
                             float graze, const Contact& gap) {
    const auto touch = Advance(capsule, direction, {0, gap}, length, obstacle, 0);
    if (!touch) return std::nullopt;
    const Contact contact{touch->travelled, touch->gap.point, touch->gap.normal};
    if (graze <= 0) return contact;
    const bool goesDeeper = Advance(capsule, direction, *touch, length + kGrazeReach, obstacle, graze).has_value();
    return goesDeeper ? std::optional(contact) : std::nullopt;
}

namespace {

/// Whether the ray passes so far from the capsule, beside it or beyond its length, that the exact test cannot find it:
/// by the sphere around the capsule, with room for rounding.
bool PassesBy(const Vector3& origin, const Vector3& direction, float length, const Capsule& capsule) {
    const Vector3 centre = (capsule.a + capsule.b) * 0.5f;
    const float reach = (Length(capsule.b - capsule.a) * 0.5f + capsule.radius) * 1.001f + 1e-3f;
    const Vector3 toCentre = centre - origin;
    const float along = Dot(toCentre, direction);
    return along - reach > length * 1.001f || SqrLength(toCentre - direction * along) > reach * reach;
}

}  // namespace

std::optional<Contact> Raycast(const Vector3& origin, const Vector3& direction, float length, const Capsule& capsule) {
    if (PassesBy(origin, direction, length, capsule)) return std::nullopt;
    const auto offsetFromAxis = [&](const Vector3& point) {
        return point - ClosestOnSegment(point, capsule.a, capsule.b);
    };
    if (capsule.radius <= 0 || SqrLength(offsetFromAxis(origin)) < capsule.radius * capsule.radius) return std::nullopt;

    float entry = std::min(EnterRadius(origin - capsule.a, direction, capsule.radius).value_or(INFINITY),
                           EnterRadius(origin - capsule.b, direction, capsule.radius).value_or(INFINITY));
    const Vector3 axis = capsule.b - capsule.a;
    if (const float axisSquared = SqrLength(axis); axisSquared >= kTiny) {
        const auto across = [&](const Vector3& v) { return v - axis * (Dot(v, axis) / axisSquared); };
        if (const auto side = EnterRadius(across(origin - capsule.a), across(direction), capsule.radius)) {
            const float along = Dot(origin + direction * *side - capsule.a, axis);
            if (along >= 0 && along <= axisSquared) entry = std::min(entry, *side);
        }
    }
    if (!std::isfinite(entry) || entry > length) return std::nullopt;
    const Vector3 point = origin + direction * entry;
    return Contact{entry, point, glm::normalize(offsetFromAxis(point))};
}

std::optional<Contact> Raycast(const Vector3& origin, const Vector3& direction, float length, const Box& box) {
    const Vector3 from = ToBoxAxes(box, origin - box.center);
    const Vector3 along = ToBoxAxes(box, direction);
    float entry = -INFINITY;
    float exit = length;
    Vector3 normal(0);
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) {
            if (std::abs(from[axis]) > box.halfSize[axis]) return std::nullopt;
            continue;
        }
        const float side = along[axis] < 0 ? 1.0f : -1.0f;
        const float nearFace = (side * box.halfSize[axis] - from[axis]) / along[axis];
        exit = std::min(exit, (-side * box.halfSize[axis] - from[axis]) / along[axis]);
        if (nearFace <= entry) continue;
        entry = nearFace;
        normal = box.axes[axis] * side;
    }
    if (entry < 0 || entry > exit) return std::nullopt;
    return Contact{entry, origin + direction * entry, normal};
}

bool Overlap(const Box& first, const Box& second) {
    const auto separates = [&](const Vector3& axis) {
        return SqrLength(axis) > kTouching &&
               std::abs(Dot(second.center - first.center, axis)) > ReachAlong(first, axis) + ReachAlong(second, axis);
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(first.axes[i]) || separates(second.axes[i])) return false;
        for (const Vector3& other : second.axes) {
            if (separates(Cross(first.axes[i], other))) return false;
        }
    }
    return true;
}

float FlattestFaceAt(const Convex& obstacle, const Contact& contact) {
    float flattest = contact.normal.y;
    if (const auto* triangle = std::get_if<Triangle>(&obstacle)) {
        flattest = std::max(flattest, NormalOf(*triangle).y);
    } else if (const auto* box = std::get_if<Box>(&obstacle)) {
        const Vector3 local = ToBoxAxes(*box, contact.point - box->center);
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(local[axis]) < box->halfSize[axis] - kOnFace) continue;
            flattest = std::max(flattest, local[axis] < 0 ? -box->axes[axis].y : box->axes[axis].y);
        }
    }
    return flattest;
}

}  // namespace Torvane::Engine::Geometry
