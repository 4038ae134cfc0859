/*
 * Collects what can block or carry a walker as one list of triangles and hands it to the
 * navigation mesh builder. Scenery, every placing of each prop, the ground and the tree trunks all
 * go through the same triangle test, which drops what lies outside the requested region.
 */
#include <numeric>

#include "baker/map/MapPlan.h"

namespace Torvane::Baker {
namespace {

/// Gathers the triangles that reach into a region.
class Obstacles {
public:
    explicit Obstacles(const Engine::Bounds& region) : region(region) {}

    void Add(Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        // Compares the triangle's box with the region on all three axes, so a triangle that merely
        // touches is kept. For a region from x = 0 to 10, one spanning 10 to 12 stays and one
        // spanning 11 to 12 goes.
        if (glm::max(low, region.max) != region.max || glm::min(high, region.min) != region.min) return;
        corners.insert(corners.end(), {a, b, c});
    }

    void Add(const Sketch& sketch, const Matrix4& place) {
        for (const Sketch::Solid& solid : sketch.solids) {
            const auto at = [&](size_t i) { return TransformPoint(place, solid.triangles[i]); };
            for (size_t i = 0; i < solid.triangles.size(); i += 3) Add(at(i), at(i + 1), at(i + 2));
        }
    }

    void Add(const Landscape& landscape) {
        const Engine::TerrainData& terrain = landscape.terrain;
        const Engine::Mesh ground = landscape.GroundMesh();
        const auto at = [&](size_t i) { return ground.positions[ground.indices[i]]; };
        for (size_t i = 0; i < ground.indices.size(); i += 3) Add(at(i), at(i + 1), at(i + 2));
        for (const Engine::TreeInstance& tree : terrain.trees) {
            const Engine::TreeKind& kind = terrain.treeKinds[tree.kind];
            // Kinds with no trunk radius put nothing in the way.
            if (kind.trunkRadius > 0)
                AddTrunk(landscape.Corner() + tree.position, kind.trunkRadius * tree.scale, kind.trunkHeight);
        }
    }

    std::vector<Vector3> corners;

private:
    void AddTrunk(Vector3 foot, float radius, float height) {
        const Vector3 rim[] = {kRight, kBack, kLeft, kForward};
        // A trunk is a pyramid of four sides without a base. The modulo closes the ring, joining
        // the last rim point to the first.
        for (size_t i = 0; i < 4; ++i)
            Add(foot + rim[i] * radius, foot + rim[(i + 1) % 4] * radius, foot + kUp * height);
    }

    Engine::Bounds region;
};

}  // namespace

Engine::Bytes BuildNavigation(const MapPlan& plan) {
    if (!plan.navigation) Engine::Fail("the map asks for no navigation");
    Obstacles obstacles(plan.navigation->region);
    obstacles.Add(plan.scenery, Matrix4(1));
    for (const auto& [name, prop] : plan.props) {
        for (const Matrix4& place : prop.places) obstacles.Add(prop.sketch, place);
    }
    if (plan.landscape.Exists()) obstacles.Add(plan.landscape);
    std::vector<uint32_t> indices(obstacles.corners.size());
    // Corners are not shared between triangles, so the indices simply count 0, 1, 2 and so on.
    std::iota(indices.begin(), indices.end(), 0);
    return Engine::BuildNavMesh(obstacles.corners, indices, plan.navigation->settings);
}

}  // namespace Torvane::Baker
