/*
 * Answers ray, region, overlap and depth queries for one collider piece by choosing on the form it
 * holds. Capsules and boxes go straight to the exact tests, while a surface's shared triangles
 * stay in their own space: queries enter it through toLocal and results return through toWorld. A
 * capsule meets a surface by way of Collect, which turns the nearby triangles into world-space
 * pieces.
 */
#include "engine/physics/geometry/Shape.h"

#include <glm/matrix.hpp>

#include "engine/physics/geometry/TriangleSet.h"

namespace Torvane::Engine::Geometry {
namespace {

Vector3 Apply(const Matrix4& matrix, const Vector3& point) { return Vector3(matrix * Vector4(point, 1)); }

Bounds BoundsOf(const Surface& surface) { return surface.triangles->GetBounds().Transformed(surface.toWorld); }

// The ends of the ray are transformed, not its direction, so a hit's fraction holds in both spaces
// whatever the scale. With a length of 10 on a surface scaled by 2, the local ray is 5 long, and a
// hit at fraction 0.4 lies 4 along the world ray. Where `nearby` is given, `exactWithin` has no
// effect.
std::optional<Contact> RaycastSurface(const Vector3& origin, const Vector3& direction, float length,
                                      const Surface& surface, NearbyTriangles* nearby, float exactWithin) {
    const Vector3 from = Apply(surface.toLocal, origin);
    const Vector3 to = Apply(surface.toLocal, origin + direction * length);
    const auto local = nearby                 ? nearby->Raycast(surface.triangles, from, to)
                       : exactWithin < length ? surface.triangles->RaycastWithin(from, to, exactWithin / length)
                                              : surface.triangles->Raycast(from, to);
    if (!local) return std::nullopt;
    const float distance = local->fraction * length;
    const Vector3 normal(Vector4(local->normal, 0) * surface.toLocal);  // Normals go by the inverse, transposed.
    return Contact{distance, origin + direction * distance, glm::normalize(normal)};
}

void CollectTriangles(const Surface& surface, const Bounds& region, std::vector<Convex>& pieces) {
    // A mirroring transform reverses the winding, so b and c are swapped below to keep each
    // triangle's front on the same side.
    const bool mirrored = glm::determinant(glm::mat3(surface.toWorld)) < 0;
    surface.triangles->ForEachIn(region.Transformed(surface.toLocal), [&](const Triangle& local) {
        const Vector3 a = Apply(surface.toWorld, local.a);
        const Vector3 b = Apply(surface.toWorld, local.b);
        const Vector3 c = Apply(surface.toWorld, local.c);
        // The search in local space may visit triangles outside the region, so each is tested
        // again by its world bounds.
        if (!Overlap(region, {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))})) return;
        pieces.emplace_back(mirrored ? Triangle{a, c, b} : Triangle{a, b, c});
    });
}

bool Touches(const Capsule& capsule, const Shape& shape) {
    if (const auto* other = std::get_if<Capsule>(&shape.form)) return Separation(capsule, *other).distance <= 0;
    if (const auto* box = std::get_if<Box>(&shape.form)) return Separation(capsule, *box).distance <= 0;
    std::vector<Convex> pieces;
    shape.Collect(BoundsOf(capsule), pieces);
    return std::ranges::any_of(pieces, [&](const Convex& piece) { return Separation(capsule, piece).distance <= 0; });
}

// Must not be given a capsule, on which std::get would throw; Overlaps deals with those first.
Box BoxAround(const Shape& shape) {
    const auto* surface = std::get_if<Surface>(&shape.form);
    if (!surface) return std::get<Box>(shape.form);
    const Bounds& local = surface->triangles->GetBounds();
    Box box{Apply(surface->toWorld, local.Center())};
    for (int axis = 0; axis < 3; ++axis) {
        // A column of toWorld is the image of a local axis, and its length is the scale: a local
        // size of 4 with a column of length 3 gives a half size of 6.
        const Vector3 edge(surface->toWorld[axis]);
        box.axes[axis] = Normalized(edge);
        box.halfSize[axis] = local.Size()[axis] * Length(edge) / 2;
    }
    return box;
}

}  // namespace

// The inverse is worked out once here, so toWorld must be invertible, and a later change to it
// must renew toLocal too.
Surface::Surface(std::shared_ptr<const TriangleSet> triangles, const Matrix4& toWorld)
    : triangles(std::move(triangles)), toWorld(toWorld), toLocal(glm::inverse(toWorld)) {}

Bounds Shape::GetBounds() const {
    return std::visit([](const auto& form) { return BoundsOf(form); }, form);
}

std::optional<Contact> Shape::Raycast(const Vector3& origin, const Vector3& direction, float length,
                                      NearbyTriangles* nearby, float exactWithin) const {
    if (const auto* surface = std::get_if<Surface>(&form)) {
        return RaycastSurface(origin, direction, length, *surface, nearby, exactWithin);
    }
    // The qualifier is needed because the member Raycast hides the free functions of that name.
    if (const auto* box = std::get_if<Box>(&form)) return Geometry::Raycast(origin, direction, length, *box);
    return Geometry::Raycast(origin, direction, length, std::get<Capsule>(form));
}

void Shape::Collect(const Bounds& region, std::vector<Convex>& pieces) const {
    if (const auto* surface = std::get_if<Surface>(&form)) return CollectTriangles(*surface, region, pieces);
    if (!Overlap(region, GetBounds())) return;
    const auto* box = std::get_if<Box>(&form);
    pieces.push_back(box ? Convex(*box) : Convex(std::get<Capsule>(form)));
}

bool Shape::Overlaps(const Shape& other) const {
    if (const auto* capsule = std::get_if<Capsule>(&form)) return Touches(*capsule, other);
    if (const auto* capsule = std::get_if<Capsule>(&other.form)) return Touches(*capsule, *this);
    return Overlap(BoxAround(*this), BoxAround(other));
}

float Shape::DepthUnderGround(const Vector3& point) const {
    const auto* surface = std::get_if<Surface>(&form);
    if (!surface) return 0;
    const Vector3 local = Apply(surface->toLocal, point);
    const std::optional<float> ground = surface->triangles->GroundHeight(local.x, local.z);
    // Without a ground height, as for a mesh or beyond the terrain's edges, the depth is 0. With
    // toWorld lifting by 10, local ground at 3 and a point at world height 11, the local height is
    // 1 and the depth 13 - 11 = 2.
    return ground && *ground > local.y ? Apply(surface->toWorld, {local.x, *ground, local.z}).y - point.y : 0;
}

}  // namespace Torvane::Engine::Geometry
