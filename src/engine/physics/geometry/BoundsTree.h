#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

struct btDbvt;
struct btDbvtNode;

namespace Torvane::Engine::Geometry {

/// Finds, among many boxes that come, go and move, those that a region or a ray touches. Each box carries an item of
/// the caller's.
///
/// The boxes live in a linked tree, which decides the order of the results: a walk of it finds exactly the leaves whose
/// own boxes pass, since every node's box holds its children's, in the order of the walk. Searching that tree itself
/// was slow: its nodes lie all over the heap, and on a large map neighbours in it lie far apart. So each leaf also
/// carries a key that sorts as the walk does, and the searches go through a compact tree of the same boxes, built by
/// splitting space, whose finds are then put in the order of their keys. What came or moved since that tree was built
/// is kept beside it, and what left is only marked, until enough has changed to build it again.
class BoundsTree {
public:
    using Leaf = btDbvtNode*;
    /// Linked searches the linked tree itself; it is the reference for the other.
    enum class Layout { Linked, Compact };

    /// A leaf as a search sees it: the box that it tests, which may be larger than the one that the leaf was given.
    struct Found {
        Vector3 min;
        Vector3 max;
        void* item;
    };

    /// The test by which a search along a ray with a unit direction takes a box.
    class Ray {
    public:
        Ray(const Vector3& origin, const Vector3& direction, float length);

        [[gnu::always_inline]] bool Touches(const Vector3& min, const Vector3& max) const {
            const Vector3 low = (min - kMargin - origin) * inverse;
            const Vector3 high = (max + kMargin - origin) * inverse;
            const Vector3 entry = glm::min(low, high);
            const Vector3 exit = glm::max(low, high);
            return std::max({entry.x, entry.y, entry.z, 0.0f}) <= std::min({exit.x, exit.y, exit.z, length});
        }
        /// Every box that the ray touches reaches into the region, rounding and all.
        bool Within(const Bounds& region) const;

    private:
        static constexpr float kMargin = 1e-3f;  ///< Lets a ray find a flat box despite rounding.

        Vector3 origin;
        Vector3 direction;
        Vector3 inverse{};
        float length;
    };

    /// The test by which a search of a region takes a box, as the linked tree's own test decides it.
    [[gnu::always_inline]] static bool Overlaps(const Bounds& region, const Vector3& min, const Vector3& max) {
        return !(max.x < region.min.x || region.max.x < min.x || max.y < region.min.y || region.max.y < min.y ||
                 max.z < region.min.z || region.max.z < min.z);
    }

    explicit BoundsTree(Layout layout = Layout::Compact);
    ~BoundsTree();

    Leaf Insert(const Bounds& bounds, void* item);
    /// A box that moves is kept larger than it is, so that most moves change nothing.
    void Update(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);
    bool Empty() const { return leaves == 0; }
    /// Changes whenever a search might find other leaves, or the same in another order.
    std::uint64_t Revision() const { return revision; }

    /// The results stay valid until the next search.
    const std::vector<void*>& Search(const Bounds& region);
    const std::vector<void*>& Search(const Vector3& origin, const Vector3& direction, float length);
    /// Appends what Search(region) finds, in its order, with the boxes that it tested. While the revision stays, the
    /// ones of them that a Ray within the region touches, or a region within it overlaps, are, in this order, what a
    /// search along that ray or of that region finds.
    void Collect(const Bounds& region, std::vector<Found>& found);

private:
    struct Box {
        Vector3 min;
        Vector3 max;
    };
    struct Entry {
        Box box;
        std::uint64_t key;
        void* item;  ///< None once the leaf has left or moved.
        const btDbvtNode* leaf;
    };
    /// Where a leaf's entry is: in `entries`, or among `recent`.
    struct Place {
        std::uint64_t key;
        std::uint32_t index;
        bool recent;
    };
    /// A node of the compact tree. Its subtree follows it and ends before `skip`; a leaf holds `count` entries.
    struct Node {
        Box box;
        std::uint32_t skip;
        std::uint32_t first;
        std::uint32_t count;
    };

    /// Hands the leaves whose boxes pass the test, and those boxes, to `take` in the order of the results.
    template <class Test, class Take>
    void Walk(const Test& touches, const Take& take);
    void Enter(const btDbvtNode* leaf);
    void Leave(const btDbvtNode* leaf);
    void Rekey();
    void Build();
    std::uint32_t Split(std::uint32_t first, std::uint32_t end);

    std::unique_ptr<btDbvt> tree;
    Layout layout;
    int insertedSinceRebuild = 0;
    int leaves = 0;
    std::uint64_t revision = 0;
    std::vector<const btDbvtNode*> stack;
    std::vector<void*> found;

    bool keyed = false;  ///< Whether the keys and the compact tree are kept; they are from the first search on.
    std::unordered_map<const btDbvtNode*, Place> places;
    std::vector<Entry> entries;  ///< In the compact tree's order.
    std::vector<Entry> recent;   ///< Since the compact tree was built.
    std::size_t gone = 0;        ///< Entries marked as left.
    std::vector<Node> nodes;
    std::vector<std::pair<std::uint64_t, const Entry*>> hits;  ///< Kept for its capacity, as are the entries'.
};

}  // namespace Torvane::Engine::Geometry
