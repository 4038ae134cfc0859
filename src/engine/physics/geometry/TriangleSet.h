#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/geometry/Convex.h"

namespace Torvane::Engine::Geometry {

/// Triangles in their own space with an index to search them by. Immutable, so every copy of a model shares one.
class TriangleSet {
public:
    struct RayHit {
        float fraction = 0;  ///< Of the way from the ray's start to its end.
        Vector3 normal{};
    };

    /// Three indices a triangle; there must be one at least.
    static std::shared_ptr<const TriangleSet> FromMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    /// `side` by `side` heights, rows of rising z, centred on the origin with `spacing` between neighbours on x and z.
    /// Each square is split from its (high x, low z) corner to the opposite one. All below it counts as solid.
    static std::shared_ptr<const TriangleSet> FromHeights(std::vector<float> heights, int side, Vector2 spacing);

    virtual ~TriangleSet() = default;

    const Bounds& GetBounds() const { return bounds; }
    /// The first triangle that faces the ray.
    virtual std::optional<RayHit> Raycast(const Vector3& from, const Vector3& to) const = 0;
    /// What Raycast finds, to the bit, where that lies within the fraction `within` of the way; beyond it, another
    /// triangle or none. Spares the part of the way that the caller has no use for.
    virtual std::optional<RayHit> RaycastWithin(const Vector3& from, const Vector3& to, float /*within*/) const {
        return Raycast(from, to);
    }
    /// Visits at least the triangles that reach into the region.
    virtual void ForEachIn(const Bounds& region, const std::function<void(const Triangle&)>& visit) const = 0;
    /// Only terrain has one, and only within its edges.
    virtual std::optional<float> GroundHeight(float /*x*/, float /*z*/) const { return std::nullopt; }
    /// What a moving body uses in place of the triangles: the points of its convex hull.
    virtual std::span<const Vector3> Points() const { return {}; }
    /// Appends triangles among which RaycastAmong finds, for every ray within the region, just what Raycast finds, in
    /// the order in which Raycast meets them. The region holds the ray from `from` to `to`, and the set may narrow it
    /// to what it can answer for, as long as it still holds that ray. False, with nothing appended, where it can say
    /// nothing of that ray.
    virtual bool Gather(const Vector3& /*from*/, const Vector3& /*to*/, Bounds& /*region*/,
                        std::vector<Triangle>& /*triangles*/) const {
        return false;
    }
    /// The first of the triangles that faces the ray, worked out as Raycast works it out.
    static std::optional<RayHit> RaycastAmong(std::span<const Triangle> triangles, const Vector3& from,
                                              const Vector3& to);

protected:
    Bounds bounds;
};

/// Keeps the triangles of a few sets around where rays were last cast into them, so that a run of short rays in one
/// place, such as those that keep a walker on the ground, does not search a set's tree for each. Every ray finds what
/// TriangleSet::Raycast finds, to the bit.
class NearbyTriangles {
public:
    /// As `set->Raycast(from, to)`.
    std::optional<TriangleSet::RayHit> Raycast(const std::shared_ptr<const TriangleSet>& set, const Vector3& from,
                                               const Vector3& to);
    /// Lets go of the sets.
    void Clear() { patches.clear(); }

private:
    struct Patch {
        std::shared_ptr<const TriangleSet> set;
        Bounds region;  ///< In the set's own space; the triangles are those that reach into it.
        bool listed = false;
        std::vector<Triangle> triangles;
        std::uint64_t lastUse = 0;
    };

    std::vector<Patch> patches;
    std::uint64_t uses = 0;
};

}  // namespace Torvane::Engine::Geometry
