#include "engine/physics/geometry/TriangleSet.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/geometry/BulletMath.h"

namespace Torvane::Engine::Geometry {
namespace {

/// How deep the ground reaches below its lowest point, for finding what has ended up inside it.
constexpr float kGroundDepth = 100;
/// How much further around a ray NearbyTriangles gathers, as a share of the ray's length (which also gives it the
/// set's scale), so that the next rays nearby find the triangles at hand.
constexpr float kNearbyMargin = 0.5f;
/// The sets whose triangles NearbyTriangles keeps at once: the ground, and props whose bounds reach over it.
constexpr std::size_t kNearbySets = 16;
/// The share of a terrain's square along its edges over which a ray is left to the field itself: far more than
/// rounding could move a point, however large the terrain.
constexpr float kSquareEdge = 0.01f;

bool Contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

class FrontFaceRay final : public btTriangleRaycastCallback {
public:
    FrontFaceRay(const Vector3& from, const Vector3& to)
        : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = {fraction, FromBullet(normal)};
        return fraction;
    }

    std::optional<TriangleSet::RayHit> hit;
};

/// How far beyond its nearest hit so far a ray still enters the tree's boxes: more than a hit that the triangle test
/// lets lie just outside its triangle, and so its box, can reach past where the ray enters that box, and than rounding
/// over the longest ray.
float BeyondNearest(float length) { return 0.1f + 1e-5f * length; }

/// Hands the ray the triangles of the tree as its own walk does, in the same order and with the same box tests, but
/// passes over the boxes that the ray enters only beyond its nearest hit so far: no triangle in them can come nearer,
/// and a later triangle replaces a hit only when it is nearer, so the ray finds what the whole walk finds. Short of 1,
/// `within` also passes over those that it enters only beyond that fraction of the way.
void WalkToNearest(btQuantizedBvh& tree, const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                   btTriangleRaycastCallback& ray, float within = 1) {
    const btVector3& from = ray.m_from;
    const btVector3& to = ray.m_to;
    btVector3 direction = to - from;
    direction.safeNormalize();
    const btScalar length = direction.dot(to - from);
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
    const unsigned sign[3] = {direction[0] < 0, direction[1] < 0, direction[2] < 0};
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    unsigned short quantizedLow[3];
    unsigned short quantizedHigh[3];
    tree.quantizeWithClamp(quantizedLow, low, 0);
    tree.quantizeWithClamp(quantizedHigh, high, 1);

    const btQuantizedBvhNode* nodes = &tree.getQuantizedNodeArray()[0];
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    btScalar reach = within < 1 ? std::min(length, within * length + BeyondNearest(length)) : length;
    for (int index = 0; index < end;) {
        const btQuantizedBvhNode& node = nodes[index];
        bool entered = false;
        if (testQuantizedAabbAgainstQuantizedAabb(quantizedLow, quantizedHigh, node.m_quantizedAabbMin,
                                                  node.m_quantizedAabbMax)) {
            const btVector3 box[2] = {tree.unQuantize(node.m_quantizedAabbMin),
                                      tree.unQuantize(node.m_quantizedAabbMax)};
            btScalar entry = 1;
            entered = btRayAabb2(from, direction, sign, box, entry, 0, reach);
        }
        if (node.isLeafNode() && entered) {
            const int first = 3 * node.getTriangleIndex();
            btVector3 corners[3];
            for (int corner = 2; corner >= 0; --corner)
                corners[corner] = ToBullet(vertices[static_cast<std::size_t>(indices[first + corner])]);
            ray.processTriangle(corners, node.getPartId(), node.getTriangleIndex());
            if (ray.m_hitFraction < 1) reach = std::min(length, ray.m_hitFraction * length + BeyondNearest(length));
        }
        index += entered || node.isLeafNode() ? 1 : node.getEscapeIndex();
    }
}

/// How much further than asked a ground's ray is walked, so that every square that the ray crosses up to there is
/// among those walked, however the walk rounds at the squares' edges.
constexpr float kGroundWalkSlack = 1;

class Visitor final : public btTriangleCallback {
public:
    explicit Visitor(const std::function<void(const Triangle&)>& visit) : visit(visit) {}

    void processTriangle(btVector3* corners, int, int) override {
        visit({FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
    }

private:
    const std::function<void(const Triangle&)>& visit;
};

/// Keeps the triangles that it is handed.
class Collector final : public btTriangleCallback {
public:
    explicit Collector(std::vector<Triangle>& triangles) : triangles(triangles) {}

    void processTriangle(btVector3* corners, int, int) override {
        triangles.push_back({FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
    }

private:
    std::vector<Triangle>& triangles;
};

class MeshTriangles final : public TriangleSet {
public:
    MeshTriangles(std::vector<Vector3> points, std::vector<int> corners)
        : vertices(std::move(points)),
          indices(std::move(corners)),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size()), &vertices.front().x, sizeof(Vector3)),
          tree(&array, true) {
        for (const Vector3& vertex : vertices) bounds.Add(vertex);
    }

    std::optional<RayHit> Raycast(const Vector3& from, const Vector3& to) const override {
        FrontFaceRay ray(from, to);
        WalkToNearest(*tree.getOptimizedBvh(), vertices, indices, ray);
        return ray.hit;
    }

    std::optional<RayHit> RaycastWithin(const Vector3& from, const Vector3& to, float within) const override {
        FrontFaceRay ray(from, to);
        WalkToNearest(*tree.getOptimizedBvh(), vertices, indices, ray, within);
        return ray.hit;
    }

    void ForEachIn(const Bounds& region, const std::function<void(const Triangle&)>& visit) const override {
        Visitor visitor(visit);
        tree.processAllTriangles(&visitor, ToBullet(region.min), ToBullet(region.max));
    }

    std::span<const Vector3> Points() const override { return vertices; }

    // The tree hands a ray its triangles in the order in which it hands them to a region that holds the ray.
    bool Gather(const Vector3& /*from*/, const Vector3& /*to*/, Bounds& region,
                std::vector<Triangle>& triangles) const override {
        ForEachIn(region, [&](const Triangle& triangle) { triangles.push_back(triangle); });
        return true;
    }

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    mutable btBvhTriangleMeshShape tree;  ///< Its ray cast changes nothing, but is not declared so.
};

class HeightTriangles final : public TriangleSet {
public:
    HeightTriangles(std::vector<float> samples, int side, Vector2 spacing)
        : heights(std::move(samples)),
          side(side),
          spacing(spacing),
          field(side, side, heights.data(), -SymmetricRange(heights), SymmetricRange(heights), 1, false) {
        const auto [lowest, highest] = std::ranges::minmax(heights);
        const Vector2 half = spacing * static_cast<float>(side - 1) * 0.5f;
        bounds = {{-half.x, lowest - kGroundDepth, -half.y}, {half.x, highest, half.y}};
        field.setLocalScaling({spacing.x, 1, spacing.y});
        field.buildAccelerator();
    }

    std::optional<RayHit> Raycast(const Vector3& from, const Vector3& to) const override {
        FrontFaceRay ray(from, to);
        field.performRaycast(&ray, ray.m_from, ray.m_to);
        return ray.hit;
    }

    std::optional<RayHit> RaycastWithin(const Vector3& from, const Vector3& to, float within) const override {
        const float length = Distance(from, to);
        const float walked = within + (kGroundWalkSlack + 1e-3f * length) / length;
        if (walked >= 1) return Raycast(from, to);
        // The ray works its hits out over its whole length, wherever the walk that hands it the triangles stops.
        FrontFaceRay ray(from, to);
        field.performRaycast(&ray, ray.m_from, ToBullet(from + (to - from) * walked));
        return ray.hit;
    }

    void ForEachIn(const Bounds& region, const std::function<void(const Triangle&)>& visit) const override {
        const glm::ivec2 low = SquareAt(region.min.x, region.min.z);
        const glm::ivec2 high = SquareAt(region.max.x, region.max.z);
        for (int z = low.y; z <= high.y; ++z) {
            for (int x = low.x; x <= high.x; ++x) {
                visit({Corner(x, z), Corner(x, z + 1), Corner(x + 1, z)});
                visit({Corner(x + 1, z), Corner(x, z + 1), Corner(x + 1, z + 1)});
            }
        }
    }

    // A ray that begins and ends over one square is handed that square's two triangles, whatever its height; those are
    // taken as the field hands them over, to the bit. A ray near the square's edges is left to the field, where
    // rounding could put one of its ends over a neighbour.
    bool Gather(const Vector3& from, const Vector3& to, Bounds& region,
                std::vector<Triangle>& triangles) const override {
        const Vector2 corner(bounds.min.x, bounds.min.z);
        const Vector2 start = (Vector2(from.x, from.z) - corner) / spacing;
        const Vector2 square = glm::floor(start);
        const auto isWellInside = [&](const Vector3& point) {
            const Vector2 within = (Vector2(point.x, point.z) - corner) / spacing - square;
            return glm::all(glm::greaterThanEqual(within, Vector2(kSquareEdge))) &&
                   glm::all(glm::lessThanEqual(within, Vector2(1 - kSquareEdge)));
        };
        const auto last = static_cast<float>(side - 2);
        if (glm::any(glm::lessThan(square, Vector2(0))) || glm::any(glm::greaterThan(square, Vector2(last))) ||
            !isWellInside(from) || !isWellInside(to)) {
            return false;
        }
        Collector collector(triangles);
        field.performRaycast(&collector, ToBullet(from), ToBullet(to));
        if (triangles.size() != 2) {
            triangles.clear();
            return false;
        }
        const Vector2 low = corner + (square + kSquareEdge) * spacing;
        const Vector2 high = corner + (square + (1 - kSquareEdge)) * spacing;
        region = {{low.x, -INFINITY, low.y}, {high.x, INFINITY, high.y}};
        return true;
    }

    std::optional<float> GroundHeight(float x, float z) const override {
        if (std::abs(x) > bounds.max.x || std::abs(z) > bounds.max.z) return std::nullopt;
        const glm::ivec2 square = SquareAt(x, z);
        const Vector3 near = Corner(square.x, square.y);
        const float u = (x - near.x) / spacing.x;
        const float v = (z - near.z) / spacing.y;
        const float right = Corner(square.x + 1, square.y).y;
        const float ahead = Corner(square.x, square.y + 1).y;
        if (u + v <= 1) return near.y + (right - near.y) * u + (ahead - near.y) * v;
        const float far = Corner(square.x + 1, square.y + 1).y;
        return far + (ahead - far) * (1 - u) + (right - far) * (1 - v);
    }

private:
    /// Bullet centres a heightfield on the range that it is told; a symmetric one leaves the heights as they are.
    static float SymmetricRange(const std::vector<float>& heights) {
        const auto [lowest, highest] = std::ranges::minmax(heights);
        return std::max(-lowest, highest) + 1;
    }

    glm::ivec2 SquareAt(float x, float z) const {
        const Vector2 cell = (Vector2(x, z) - Vector2(bounds.min.x, bounds.min.z)) / spacing;
        return glm::clamp(cell, 0.0f, static_cast<float>(side - 2));
    }

    Vector3 Corner(int x, int z) const {
        return {bounds.min.x + static_cast<float>(x) * spacing.x, heights[z * side + x],
                bounds.min.z + static_cast<float>(z) * spacing.y};
    }

    std::vector<float> heights;
    int side;
    Vector2 spacing{};
    btHeightfieldTerrainShape field;
};

}  // namespace

std::optional<TriangleSet::RayHit> TriangleSet::RaycastAmong(std::span<const Triangle> triangles, const Vector3& from,
                                                             const Vector3& to) {
    FrontFaceRay ray(from, to);
    int index = 0;
    for (const Triangle& triangle : triangles) {
        btVector3 corners[] = {ToBullet(triangle.a), ToBullet(triangle.b), ToBullet(triangle.c)};
        ray.processTriangle(corners, 0, index++);
    }
    return ray.hit;
}

std::optional<TriangleSet::RayHit> NearbyTriangles::Raycast(const std::shared_ptr<const TriangleSet>& set,
                                                            const Vector3& from, const Vector3& to) {
    Bounds ray;
    ray.Add(from);
    ray.Add(to);
    auto patch = std::ranges::find(patches, set, &Patch::set);
    if (patch == patches.end() || !Contains(patch->region, ray)) {
        if (patch == patches.end()) {
            patch = patches.size() < kNearbySets ? patches.emplace(patches.end())
                                                 : std::ranges::min_element(patches, {}, &Patch::lastUse);
        }
        patch->set = set;
        const Vector3 margin(kNearbyMargin * Distance(from, to));
        patch->region = {ray.min - margin, ray.max + margin};
        patch->triangles.clear();
        patch->listed = set->Gather(from, to, patch->region, patch->triangles);
        // The set is asked directly for this ray, and the next one will gather afresh.
        if (!patch->listed) patch->region = {};
    }
    patch->lastUse = ++uses;
    return patch->listed ? TriangleSet::RaycastAmong(patch->triangles, from, to) : set->Raycast(from, to);
}

std::shared_ptr<const TriangleSet> TriangleSet::FromMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    return std::make_shared<MeshTriangles>(std::move(vertices), std::move(indices));
}

std::shared_ptr<const TriangleSet> TriangleSet::FromHeights(std::vector<float> heights, int side, Vector2 spacing) {
    return std::make_shared<HeightTriangles>(std::move(heights), side, spacing);
}

}  // namespace Torvane::Engine::Geometry
