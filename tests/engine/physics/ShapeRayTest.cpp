#include <bit>
#include <random>

#include "engine/physics/geometry/Convex.h"
#include "engine/physics/geometry/TriangleSet.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using Engine::Vector3;
using Engine::Geometry::Capsule;
using Engine::Geometry::Triangle;
using Engine::Geometry::TriangleSet;

/// A bumpy floor of 40 by 40 units in squares of two, with rows of upright walls across it whose edges run along the
/// axes and meet the floor's, as a building's do.
std::shared_ptr<const TriangleSet> Yard() {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    constexpr int kSide = 20;
    for (int z = 0; z <= kSide; ++z) {
        for (int x = 0; x <= kSide; ++x) {
            const float fx = static_cast<float>(x);
            const float fz = static_cast<float>(z);
            vertices.push_back({2 * fx - 20, 0.4f * std::sin(1.1f * fx) * std::cos(0.7f * fz), 2 * fz - 20});
        }
    }
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const int near = z * (kSide + 1) + x;
            const int far = near + kSide + 1;
            indices.insert(indices.end(), {near, far, near + 1, near + 1, far, far + 1});
        }
    }
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        // Both faces, since the back of a triangle is never hit.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    };
    for (int wall = 0; wall < 6; ++wall) {
        const float x = -15.0f + 6.0f * static_cast<float>(wall);
        quad({x, 0, -10}, {x, 4, -10}, {x, 4, 10}, {x, 0, 10});
        quad({-10, 0, x}, {-10, 3, x}, {10, 3, x}, {10, 0, x});
    }
    return TriangleSet::FromMesh(std::move(vertices), std::move(indices));
}

std::uint64_t Mix(std::uint64_t hash, const std::optional<TriangleSet::RayHit>& hit) {
    const auto mix = [&](std::uint32_t bits) { hash = (hash ^ bits) * 1099511628211u; };
    if (!hit) {
        mix(0xffffffffu);
        return hash;
    }
    for (const float value : {hit->fraction, hit->normal.x, hit->normal.y, hit->normal.z})
        mix(std::bit_cast<std::uint32_t>(value));
    return hash;
}

// Rays of every length, from a step to the longest, in any direction, along the axes and the walls' edges, from
// outside the yard and from among the walls, find the nearest triangle that faces them, the first of those as near
// in the tree's order, and as many bits as they always have.
TEST(MeshRays, FindTheNearestTriangleAsTheyAlwaysHave) {
    constexpr std::uint64_t kExpected = 0xcc0266a4368603b8;
    const auto yard = Yard();
    std::vector<Triangle> all;
    Engine::Bounds region = yard->GetBounds();
    ASSERT_TRUE(yard->Gather(region.Center(), region.Center(), region, all));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto axis = [&](int which) {
        Vector3 direction(0);
        direction[which % 3] = which < 3 ? 1.0f : -1.0f;
        return direction;
    };
    std::uint64_t hash = 14695981039346656037u;
    int hits = 0;
    for (int ray = 0; ray < 6000; ++ray) {
        Vector3 from = ray % 4 == 0 ? Vector3(unit(random) * 60, 2 + unit(random) * 3, unit(random) * 60)
                                    : Vector3(unit(random) * 18, 1.5f + unit(random), unit(random) * 18);
        Vector3 direction{unit(random), unit(random) * 0.3f, unit(random)};
        if (ray % 7 == 0) direction = axis(ray / 7 % 6);
        if (ray % 11 == 0) {
            // Along the top edge of a wall, where the triangles of its two faces meet, and along the floor's edges.
            from = ray % 22 == 0 ? Vector3(-15, 4, -30) : Vector3(-30, 0.5f, -20);
            direction = ray % 22 == 0 ? Vector3(0, 0, 1) : Vector3(1, -0.01f, 0);
        }
        const float length = std::array{1.0f, 6.0f, 40.0f, 150.0f, 8192.0f}[ray % 5];
        const Vector3 to = from + Engine::Normalized(direction) * length;
        const auto hit = yard->Raycast(from, to);
        hits += hit.has_value();
        const auto among = TriangleSet::RaycastAmong(all, from, to);
        ASSERT_EQ(hit.has_value(), among.has_value()) << ray;
        if (hit) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(hit->fraction), std::bit_cast<std::uint32_t>(among->fraction));
        }
        hash = Mix(hash, hit);
    }
    EXPECT_GT(hits, 2000) << hits;
    EXPECT_EQ(fmt::format("0x{:016x}", hash), fmt::format("0x{:016x}", kExpected));
}

/// Hills of 33 by 33 heights two units apart, with a flat stretch whose squares tie.
std::shared_ptr<const TriangleSet> Hills() {
    constexpr int kSide = 33;
    std::vector<float> heights;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const float fx = static_cast<float>(x);
            heights.push_back(x < 8 ? 0.0f : 2 * std::sin(0.4f * fx) * std::cos(0.3f * static_cast<float>(z)));
        }
    }
    return TriangleSet::FromHeights(std::move(heights), kSide, {2, 2});
}

// A ray that needs only the hits within part of its way finds, there, what the whole ray finds, to the bit, in meshes
// and in the ground, along the squares' edges, through their corners and across ties; beyond, it may find nothing.
TEST(MeshRays, FindWithinPartOfTheWayWhatTheWholeRayFinds) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    int compared = 0;
    for (const auto& set : {Yard(), Hills()}) {
        for (int ray = 0; ray < 4000; ++ray) {
            Vector3 from{unit(random) * 30, 1 + 2 * (unit(random) + 1), unit(random) * 30};
            Vector3 direction{unit(random), -0.2f + 0.3f * unit(random), unit(random)};
            if (ray % 5 == 0) {
                // Along an edge of the squares, or through their corners.
                from = {2.0f * static_cast<float>(ray % 13) - 12, 3, -30};
                direction = ray % 10 == 0 ? Vector3(0, -0.05f, 1) : Vector3(1, -0.05f, 1);
            }
            const float length = std::array{20.0f, 150.0f, 8192.0f}[ray % 3];
            const Vector3 to = from + Engine::Normalized(direction) * length;
            const float within = std::array{0.01f, 0.1f, 0.3f, 0.7f}[ray % 4];
            const auto whole = set->Raycast(from, to);
            const auto part = set->RaycastWithin(from, to, within);
            if (whole && whole->fraction <= within) {
                ++compared;
                ASSERT_TRUE(part) << ray;
                ASSERT_EQ(Mix(0, part), Mix(0, whole)) << ray;
            } else {
                ASSERT_FALSE(part && part->fraction <= within) << ray;
            }
        }
    }
    EXPECT_GT(compared, 1500) << compared;
}

// Rays that pass hit boxes by, graze them, stop short of them or start inside them, in every direction and over every
// length, find each capsule where they always have, to the bit, or miss it as they always have.
TEST(CapsuleRays, FindTheirCapsulesAsTheyAlwaysHave) {
    constexpr std::uint64_t kExpected = 0xaf1b6e1dea1a1f25;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto point = [&](float scale) { return Vector3(unit(random), unit(random), unit(random)) * scale; };
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&](float value) { hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211u; };
    int hits = 0;
    for (int ray = 0; ray < 20000; ++ray) {
        const Vector3 centre = point(3);
        // Some are spheres, some long and thin as a forearm's.
        const Vector3 half = ray % 5 == 0 ? Vector3(0) : point(0.5f);
        const Capsule capsule{centre - half, centre + half, 0.02f + 0.3f * (unit(random) + 1)};
        const Vector3 origin = ray % 9 == 0 ? centre + point(0.1f) : point(20);
        // Aimed near the capsule, so that many pass close by, and over lengths that end before it, at it or far off.
        const Vector3 aim = centre + point(capsule.radius + Engine::Length(half)) * 1.2f - origin;
        if (Engine::SqrLength(aim) == 0) continue;
        const float length = std::array{0.5f, 5.0f, 20.0f, 8192.0f}[ray % 4];
        const auto hit = Engine::Geometry::Raycast(origin, Engine::Normalized(aim), length, capsule);
        if (!hit) {
            mix(-1);
            continue;
        }
        ++hits;
        for (const float value :
             {hit->distance, hit->point.x, hit->point.y, hit->point.z, hit->normal.x, hit->normal.y, hit->normal.z})
            mix(value);
    }
    EXPECT_GT(hits, 1500) << hits;
    EXPECT_EQ(fmt::format("0x{:016x}", hash), fmt::format("0x{:016x}", kExpected));
}

}  // namespace
}  // namespace Torvane::Testing
