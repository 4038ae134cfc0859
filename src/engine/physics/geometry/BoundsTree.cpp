#include "engine/physics/geometry/BoundsTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/geometry/BulletMath.h"

namespace Torvane::Engine::Geometry {
namespace {

constexpr float kMovingMargin = 0.5f;
constexpr float kRayMargin = 1e-3f;  ///< Lets a ray find a flat box despite rounding.
constexpr int kLeastRebuild = 64;    ///< Fewer new leaves than this cannot spoil a tree.
constexpr int kBottomUpLeaves = 16;  ///< Groups this small are paired off exhaustively in a rebuild.

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max)); }

}  // namespace

BoundsTree::BoundsTree() : tree(std::make_unique<btDbvt>()) {}

BoundsTree::~BoundsTree() = default;

BoundsTree::Leaf BoundsTree::Insert(const Bounds& bounds, void* item) {
    ++insertedSinceRebuild;
    ++leaves;
    return tree->insert(VolumeOf(bounds), item);
}

void BoundsTree::Update(Leaf leaf, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    tree->update(leaf, volume, kMovingMargin);
}

void BoundsTree::Remove(Leaf leaf) {
    tree->remove(leaf);
    --leaves;
}

template <class Test>
const std::vector<void*>& BoundsTree::Walk(Test touches) {
    // A map arrives in file order, which grows a lopsided tree.
    if (insertedSinceRebuild >= std::max(kLeastRebuild, tree->m_leaves / 2)) {
        tree->optimizeTopDown(kBottomUpLeaves);
        insertedSinceRebuild = 0;
    }

    found.clear();
    if (tree->m_root) stack.push_back(tree->m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (!touches(node->volume)) continue;
        if (node->isleaf()) {
            found.push_back(node->data);
        } else {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
    }
    return found;
}

const std::vector<void*>& BoundsTree::Search(const Bounds& region) {
    const btDbvtVolume volume = VolumeOf(region);
    return Walk([&](const btDbvtVolume& other) { return Intersect(volume, other); });
}

const std::vector<void*>& BoundsTree::Search(const Vector3& origin, const Vector3& direction, float length) {
    Vector3 inverse{};
    for (int axis = 0; axis < 3; ++axis) inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
    return Walk([&](const btDbvtVolume& volume) {
        const Vector3 low = (FromBullet(volume.Mins()) - kRayMargin - origin) * inverse;
        const Vector3 high = (FromBullet(volume.Maxs()) + kRayMargin - origin) * inverse;
        const Vector3 entry = glm::min(low, high);
        const Vector3 exit = glm::max(low, high);
        return std::max({entry.x, entry.y, entry.z, 0.0f}) <= std::min({exit.x, exit.y, exit.z, length});
    });
}

}  // namespace Torvane::Engine::Geometry
