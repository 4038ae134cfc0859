#include <gtest/gtest.h>

#include <random>

#include "engine/physics/geometry/BoundsTree.h"

namespace Torvane::Engine::Geometry {
namespace {

/// The compact tree must find what the linked tree finds, in its order, through inserts, moves, removals and rebuilds
/// of either, and with entries beside it or marked as gone; and a ray must find among what a region around it
/// collected, while the tree stays, what it finds itself.
TEST(BoundsTree, TheCompactTreeFindsWhatTheLinkedOneFindsInItsOrder) {
    std::mt19937 random(7);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto point = [&] { return Vector3(uniform(-100, 100), uniform(-10, 10), uniform(-100, 100)); };
    const auto box = [&] {
        const Vector3 center = point();
        const Vector3 half(uniform(0, 8), uniform(0, 3), uniform(0, 8));
        // Some are flat, as floors and walls are.
        return Bounds{center - half, center + (uniform(0, 1) < 0.2f ? Vector3(half.x, 0, half.z) : half)};
    };

    BoundsTree linked(BoundsTree::Layout::Linked);
    BoundsTree compact(BoundsTree::Layout::Compact);
    std::vector<int> items(600);
    std::vector<std::pair<BoundsTree::Leaf, BoundsTree::Leaf>> leaves;
    const auto insert = [&] {
        const Bounds bounds = box();
        void* item = &items[leaves.size() % items.size()];
        leaves.emplace_back(linked.Insert(bounds, item), compact.Insert(bounds, item));
    };
    for (int i = 0; i < 400; ++i) insert();

    // A walker's short rays, which take what a region around the earlier ones collected while the tree stays.
    Vector3 walker(-100, 0, -60);
    std::vector<BoundsTree::Found> kept;
    Bounds keptRegion;
    std::uint64_t keptRevision = ~std::uint64_t{0};
    std::size_t collects = 0;
    const auto walkerRay = [&](Vector3 direction) {
        walker += Vector3(0.7f, 0, 0.3f);
        const Vector3 origin = walker + kUp * 2.0f;
        const float length = uniform(0.5f, 4);
        const BoundsTree::Ray ray(origin, direction, length);
        if (compact.Revision() != keptRevision || !ray.Within(keptRegion)) {
            keptRevision = compact.Revision();
            keptRegion = {glm::min(origin, origin + direction * length) - 6.0f,
                          glm::max(origin, origin + direction * length) + 6.0f};
            kept.clear();
            compact.Collect(keptRegion, kept);
            ++collects;
        }
        std::vector<void*> taken;
        for (const BoundsTree::Found& each : kept) {
            if (ray.Touches(each.min, each.max)) taken.push_back(each.item);
        }
        ASSERT_EQ(taken, compact.Search(origin, direction, length));
    };

    std::size_t found = 0;
    for (int round = 0; round < 60; ++round) {
        // Searches between changes of every kind.
        for (int search = 0; search < 40; ++search) {
            if (search % 2 == 0) {
                const Bounds region = box();
                ASSERT_EQ(linked.Search(region), compact.Search(region));
                found += compact.Search(region).size();
            } else {
                const Vector3 origin = point();
                const Vector3 direction = Normalized(point() - origin);
                const float length = uniform(0, 1) < 0.3f ? INFINITY : uniform(0, 150);
                ASSERT_EQ(linked.Search(origin, direction, length), compact.Search(origin, direction, length));
                found += compact.Search(origin, direction, length).size();
                // Straight down, as a ground probe looks, with two axes of no extent.
                ASSERT_EQ(linked.Search(origin, kDown, length), compact.Search(origin, kDown, length));
            }
            walkerRay(kDown);
            walkerRay(Normalized(point() - walker));
        }
        // Nothing, only moves (some within the margin), only removals, only inserts, or a mixture.
        const int kind = round % 5;
        const int changes = kind == 0 ? 0 : static_cast<int>(uniform(1, 30));
        for (int change = 0; change < changes; ++change) {
            // A few of them move again and again, as walkers do.
            const float among = uniform(0, 1) < 0.5f ? 5 : static_cast<float>(leaves.size() - 1);
            const auto index = static_cast<std::size_t>(uniform(0, among));
            const float what = kind == 4 ? uniform(0, 1) : static_cast<float>(kind - 1) / 3;
            if (what < 0.3f) {
                const Bounds bounds = uniform(0, 1) < 0.5f ? box() : Bounds{kZero, Vector3(0.2f)};
                linked.Update(leaves[index].first, bounds);
                compact.Update(leaves[index].second, bounds);
            } else if (what < 0.6f) {
                linked.Remove(leaves[index].first);
                compact.Remove(leaves[index].second);
                leaves.erase(leaves.begin() + static_cast<std::ptrdiff_t>(index));
            } else {
                insert();
            }
        }
        // Enough new leaves for a rebuild, now and then.
        if (round % 20 == 10) {
            for (int i = 0; i < 400; ++i) insert();
        }
    }
    EXPECT_GT(found, 2000U);                // The searches found something to compare.
    EXPECT_LT(collects, 60 * 40 * 2 / 3U);  // Most of the walker's rays took what was kept.
}

}  // namespace
}  // namespace Torvane::Engine::Geometry
