#include <bit>

#include "engine/physics/geometry/TriangleSet.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using Engine::Vector3;
using Engine::Geometry::NearbyTriangles;
using Engine::Geometry::TriangleSet;

/// A bumpy grid of `side` by `side` squares of one unit, each split along its diagonal, from `corner` on.
std::shared_ptr<const TriangleSet> Bumps(int side, Vector3 corner) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (int z = 0; z <= side; ++z) {
        for (int x = 0; x <= side; ++x) {
            vertices.push_back(
                corner + Vector3(static_cast<float>(x),
                                 0.3f * std::sin(1.7f * static_cast<float>(x)) * std::cos(1.3f * static_cast<float>(z)),
                                 static_cast<float>(z)));
        }
    }
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const int near = z * (side + 1) + x;
            const int far = near + side + 1;
            indices.insert(indices.end(), {near, far, near + 1, near + 1, far, far + 1});
        }
    }
    return TriangleSet::FromMesh(std::move(vertices), std::move(indices));
}

std::string Bits(const std::optional<TriangleSet::RayHit>& hit) {
    if (!hit) return "miss";
    return fmt::format("{:08x} {:08x} {:08x} {:08x}", std::bit_cast<std::uint32_t>(hit->fraction),
                       std::bit_cast<std::uint32_t>(hit->normal.x), std::bit_cast<std::uint32_t>(hit->normal.y),
                       std::bit_cast<std::uint32_t>(hit->normal.z));
}

// Rays that walk over the ground, run along the triangles' shared edges and through their corners, cross the squares
// of terrain and follow their edges, fall in from far above and pass between more sets than are kept at once find what
// the sets' own searches find, to the bit.
TEST(NearbyTriangles, FindWhatEachSetFindsItself) {
    std::vector<float> heights;
    for (int index = 0; index < 81; ++index) heights.push_back(0.4f * std::sin(1.3f * static_cast<float>(index)));
    std::vector<std::shared_ptr<const TriangleSet>> sets{Bumps(16, {-8, 0, -8}),
                                                         TriangleSet::FromHeights({0, 1, 0.5f, 2}, 2, {4, 4}),
                                                         TriangleSet::FromHeights(heights, 9, {1, 1})};
    for (int pad = 0; pad < 6; ++pad) sets.push_back(Bumps(1, {pad % 2 ? -1.0f : 0.0f, 0.1f * pad, 0}));
    NearbyTriangles nearby;
    int hits = 0;
    for (int step = 0; step < 400; ++step) {
        const float along = -7.5f + 0.04f * static_cast<float>(step);
        const float drop = step % 50 == 25 ? 40.0f : 0.9f;
        // The last two follow the lines along which the terrain's squares are split, and graze them.
        for (const float z : {0.0f, 0.5f, along, -along, 1e-5f - along}) {
            const Vector3 from{along, 0.9f, z};
            const Vector3 to = from - Vector3(0, 0.9f + drop, 0) + Vector3(0.01f * static_cast<float>(step % 3), 0, 0);
            for (const auto& set : sets) {
                const auto expected = set->Raycast(from, to);
                hits += expected.has_value();
                ASSERT_EQ(Bits(nearby.Raycast(set, from, to)), Bits(expected)) << step << " at " << z;
            }
        }
    }
    EXPECT_GT(hits, 2400) << hits;
}

}  // namespace
}  // namespace Torvane::Testing
