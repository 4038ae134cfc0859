#pragma once

#include <memory>
#include <vector>

#include "engine/physics/geometry/Convex.h"

namespace Torvane::Engine::Geometry {

class NearbyTriangles;
class TriangleSet;

/// Shared triangles, placed in the world.
struct Surface {
    Surface(std::shared_ptr<const TriangleSet> triangles, const Matrix4& toWorld);

    std::shared_ptr<const TriangleSet> triangles;
    Matrix4 toWorld{1};
    Matrix4 toLocal{1};
};

/// One piece of a collider, in world space.
struct Shape {
    std::variant<Capsule, Box, Surface> form;

    Bounds GetBounds() const;
    /// Takes a unit `direction`. Misses a form that contains the origin, and the back of a triangle. A surface takes
    /// its triangles from `nearby` where one is given, with the same result. Given `exactWithin`, a surface without
    /// `nearby` finds its nearest hit as it would otherwise only where that lies within so far; beyond, it may find
    /// another or none.
    std::optional<Contact> Raycast(const Vector3& origin, const Vector3& direction, float length,
                                   NearbyTriangles* nearby = nullptr, float exactWithin = INFINITY) const;
    /// Appends the convex pieces that may reach into the region.
    void Collect(const Bounds& region, std::vector<Convex>& pieces) const;
    /// Exact where either is a capsule or both are boxes; otherwise a surface counts as the box around it.
    bool Overlaps(const Shape& other) const;
    /// How far the point lies beneath terrain; 0 above it and for every other form.
    float DepthUnderGround(const Vector3& point) const;
};

}  // namespace Torvane::Engine::Geometry
