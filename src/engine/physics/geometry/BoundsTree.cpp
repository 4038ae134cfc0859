/*
 * Finds boxes through Bullet's linked tree or through a flat copy of it that gives the same order.
 * Changes go to the linked tree first or last, and Enter() and Leave() carry them over to the copy
 * once there is one. The heavier work waits for a search: Walk() balances the linked tree, and
 * Rekey() and Build() make the copy from it. The searches share their scratch vectors and may
 * rebuild, so two of them must not run on one tree at the same time.
 */
#include "engine/physics/geometry/BoundsTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/geometry/BulletMath.h"

namespace Torvane::Engine::Geometry {
namespace {

constexpr float kMovingMargin = 0.5f;
constexpr int kLeastRebuild = 64;    ///< Fewer new leaves than this cannot spoil a tree.
constexpr int kBottomUpLeaves = 16;  ///< Groups this small are paired off exhaustively in a rebuild.
constexpr std::uint32_t kEntriesPerNode = 4;
/// Entries kept beside the compact tree, and searched one by one, before it is built again.
constexpr std::size_t kMostRecent = 32;
/// Between the keys of neighbours when all are given anew: room for many inserts between any two.
constexpr std::uint64_t kKeySpacing = std::uint64_t{1} << 32;

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max)); }

// A walk of the linked tree visits a node, then its second child's subtree, then its first's.

const btDbvtNode* LeafAfter(const btDbvtNode* node) {
    // Climbs until it comes out of a second child, whose sibling is visited next, then goes down
    // second children to the first leaf there. Under a root with leaves A and B as its first and
    // second child, the walk is B, A, so A follows B. The last leaf has none after it.
    for (; node->parent; node = node->parent) {
        if (node->parent->childs[1] != node) continue;
        const btDbvtNode* next = node->parent->childs[0];
        while (!next->isleaf()) next = next->childs[1];
        return next;
    }
    return nullptr;
}

const btDbvtNode* LeafBefore(const btDbvtNode* node) {
    for (; node->parent; node = node->parent) {
        if (node->parent->childs[0] != node) continue;
        const btDbvtNode* previous = node->parent->childs[1];
        while (!previous->isleaf()) previous = previous->childs[0];
        return previous;
    }
    return nullptr;
}

}  // namespace

BoundsTree::BoundsTree(Layout layout) : tree(std::make_unique<btDbvt>()), layout(layout) {}

// Defined here because the header only declares btDbvt, and the unique_ptr needs the whole type to
// delete it.
BoundsTree::~BoundsTree() = default;

// The item must not be null, since the compact tree takes a null item for a leaf that has gone.
// The leaf has to be in the linked tree before Enter() looks for its neighbours.
BoundsTree::Leaf BoundsTree::Insert(const Bounds& bounds, void* item) {
    ++insertedSinceRebuild;
    ++leaves;
    ++revision;
    const Leaf leaf = tree->insert(VolumeOf(bounds), item);
    Enter(leaf);
    return leaf;
}

void BoundsTree::Update(Leaf leaf, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    // A move takes the leaf out of the linked tree and inserts it again.
    if (!tree->update(leaf, volume, kMovingMargin)) return;
    ++revision;
    // Leave() has to come first: it finds the old entry through the leaf's place, which Enter()
    // overwrites.
    Leave(leaf);
    Enter(leaf);
}

void BoundsTree::Remove(Leaf leaf) {
    ++revision;
    Leave(leaf);
    tree->remove(leaf);
    --leaves;
}

void BoundsTree::Enter(const btDbvtNode* leaf) {
    // There is no copy to keep up before the first search, nor with the Linked layout, which does
    // not call Rekey().
    if (!keyed) return;
    const btDbvtNode* before = LeafBefore(leaf);
    const btDbvtNode* after = LeafAfter(leaf);
    // While `keyed` holds, every other leaf of the linked tree must have a place, or at() throws.
    const std::uint64_t low = before ? places.at(before).key : 0;
    const std::uint64_t high = after ? places.at(after).key : UINT64_MAX;
    // Between keys such as 8 and 9 no whole number is left. Rekey() numbers all leaves, this one
    // included, as it is already in the linked tree.
    if (high - low < 2) return Rekey();
    const std::uint64_t key = low + (high - low) / 2;
    places[leaf] = {key, static_cast<std::uint32_t>(recent.size()), true};
    recent.push_back({{FromBullet(leaf->volume.Mins()), FromBullet(leaf->volume.Maxs())}, key, leaf->data, leaf});
    if (recent.size() > kMostRecent) Build();
}

void BoundsTree::Leave(const btDbvtNode* leaf) {
    if (!keyed) return;
    const auto place = places.find(leaf);
    const std::uint32_t index = place->second.index;
    if (place->second.recent) {
        // The last entry fills the hole, and its place must follow it to the new index.
        if (index + 1 != recent.size()) {
            recent[index] = recent.back();
            places.at(recent[index].leaf).index = index;
        }
        recent.pop_back();
    } else {
        // Erasing the entry would shift those behind it, and the nodes refer to entries by index.
        entries[index].item = nullptr;
        ++gone;
    }
    places.erase(place);
    // With 1000 entries the 126th mark causes a rebuild; below 264 entries it is the 33rd.
    if (gone > std::max(kMostRecent, entries.size() / 8)) Build();
}

// Numbers the leaves in the order of the walk, starting at one spacing rather than at 0, which
// leaves room before the first. The second child is pushed last and so visited first, as in the
// linked search.
void BoundsTree::Rekey() {
    entries.clear();
    recent.clear();
    std::uint64_t key = 0;
    if (tree->m_root) stack.push_back(tree->m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            key += kKeySpacing;
            entries.push_back(
                {{FromBullet(node->volume.Mins()), FromBullet(node->volume.Maxs())}, key, node->data, node});
        } else {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
    }
    keyed = true;
    Build();
}

void BoundsTree::Build() {
    std::erase_if(entries, [](const Entry& entry) { return entry.item == nullptr; });
    entries.insert(entries.end(), recent.begin(), recent.end());
    recent.clear();
    gone = 0;
    nodes.clear();
    if (!entries.empty()) Split(0, static_cast<std::uint32_t>(entries.size()));
    // Split() has moved the entries about, so the places can only be written after it.
    places.clear();
    for (std::uint32_t index = 0; index < entries.size(); ++index)
        places[entries[index].leaf] = {entries[index].key, index, false};
}

// Writes a node ahead of its subtree. Ten entries become nodes 0 to 6: the root skips to 7, its
// first half at node 1 skips to 4, and nodes 2 and 3 hold 2 and 3 entries.
std::uint32_t BoundsTree::Split(std::uint32_t first, std::uint32_t end) {
    const auto at = static_cast<std::uint32_t>(nodes.size());
    Box box = entries[first].box;
    // These are doubled centres; they are only compared, so halving them would change nothing.
    Box centres{box.min + box.max, box.min + box.max};
    for (std::uint32_t index = first + 1; index < end; ++index) {
        const Box& each = entries[index].box;
        box = {glm::min(box.min, each.min), glm::max(box.max, each.max)};
        centres = {glm::min(centres.min, each.min + each.max), glm::max(centres.max, each.min + each.max)};
    }
    nodes.push_back({box, at + 1, first, end - first});
    if (end - first <= kEntriesPerNode) return at;

    // Halves along the longest side of the centres.
    const Vector3 extent = centres.max - centres.min;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    const std::uint32_t middle = first + (end - first) / 2;
    // Splitting by count rather than by position ends the recursion even when all centres
    // coincide.
    std::nth_element(entries.begin() + first, entries.begin() + middle, entries.begin() + end,
                     [axis](const Entry& a, const Entry& b) {
                         return a.box.min[axis] + a.box.max[axis] < b.box.min[axis] + b.box.max[axis];
                     });
    // The node is reached by index because the calls below add nodes, which may move the vector. A
    // count of 0 makes the search pass on to the children.
    nodes[at].count = 0;
    Split(first, middle);
    Split(middle, end);
    nodes[at].skip = static_cast<std::uint32_t>(nodes.size());
    return at;
}

template <class Test, class Take>
void BoundsTree::Walk(const Test& touches, const Take& take) {
    // A map arrives in file order, which grows a lopsided tree.
    if (insertedSinceRebuild >= std::max(kLeastRebuild, tree->m_leaves / 2)) {
        // Leaves keep their handles but change their order, so the keys no longer hold. The
        // revision can stay: only Insert() and Remove() can bring this about, both change it, and
        // the next search does this before it hands out results.
        tree->optimizeTopDown(kBottomUpLeaves);
        insertedSinceRebuild = 0;
        keyed = false;
    }

    if (layout == Layout::Compact) {
        if (!keyed) Rekey();
        hits.clear();
        for (std::uint32_t index = 0; index < nodes.size();) {
            const Node& node = nodes[index];
            if (!touches(node.box)) {
                // Leaves out the whole subtree. A node that passes is followed by its first child
                // or, if it holds entries, by the node after its subtree.
                index = node.skip;
                continue;
            }
            for (std::uint32_t entry = node.first; entry < node.first + node.count; ++entry) {
                const Entry& each = entries[entry];
                if (each.item && touches(each.box)) hits.emplace_back(each.key, &each);
            }
            ++index;
        }
        for (const Entry& each : recent) {
            if (touches(each.box)) hits.emplace_back(each.key, &each);
        }
        // The keys are unique.
        std::ranges::sort(hits, {}, &std::pair<std::uint64_t, const Entry*>::first);
        // The hits point into `entries` and `recent`, so `take` must not change the tree.
        for (const auto& hit : hits) take(hit.second->box, hit.second->item);
        return;
    }
    if (tree->m_root) stack.push_back(tree->m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        const Box box{FromBullet(node->volume.Mins()), FromBullet(node->volume.Maxs())};
        if (!touches(box)) continue;
        if (node->isleaf()) {
            take(box, node->data);
        } else {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        }
    }
}

const std::vector<void*>& BoundsTree::Search(const Bounds& region) {
    found.clear();
    Walk([&](const Box& box) { return Overlaps(region, box.min, box.max); },
         [&](const Box&, void* item) { found.push_back(item); });
    return found;
}

// Unlike the searches it leaves `found` alone, and the boxes are copies that outlast later changes
// to the tree.
void BoundsTree::Collect(const Bounds& region, std::vector<Found>& collected) {
    Walk([&](const Box& box) { return Overlaps(region, box.min, box.max); },
         [&](const Box& box, void* item) { collected.push_back({box.min, box.max, item}); });
}

BoundsTree::Ray::Ray(const Vector3& origin, const Vector3& direction, float length)
    : origin(origin), direction(direction), length(length) {
    // A large number stands in for infinity, which would give NaN when multiplied by a distance of
    // 0, as for an origin exactly on a side of the box.
    for (int axis = 0; axis < 3; ++axis) inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
}

bool BoundsTree::Ray::Within(const Bounds& region) const {
    if (!std::isfinite(length)) return false;
    const Vector3 end = origin + direction * length;
    // Far more than the rounding of the test, at any distance from the origin that a map has.
    const float slack =
        kMargin + 1e-2f + 1e-5f * (std::max({std::abs(origin.x), std::abs(origin.y), std::abs(origin.z)}) + length);
    const Vector3 low = glm::min(origin, end) - slack;
    const Vector3 high = glm::max(origin, end) + slack;
    return glm::all(glm::lessThanEqual(region.min, low)) && glm::all(glm::lessThanEqual(high, region.max));
}

// Uses the same vector as the search of a region, so either search replaces the results of the
// other.
const std::vector<void*>& BoundsTree::Search(const Vector3& origin, const Vector3& direction, float length) {
    const Ray ray(origin, direction, length);
    found.clear();
    Walk([&](const Box& box) { return ray.Touches(box.min, box.max); },
         [&](const Box&, void* item) { found.push_back(item); });
    return found;
}

}  // namespace Torvane::Engine::Geometry
