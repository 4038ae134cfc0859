#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"

struct btDbvt;
struct btDbvtNode;

namespace Torvane::Engine::Geometry {

/// Finds, among many boxes that come, go and move, those that a region or a ray touches. Each box carries an item of
/// the caller's.
class BoundsTree {
public:
    using Leaf = btDbvtNode*;

    BoundsTree();
    ~BoundsTree();

    Leaf Insert(const Bounds& bounds, void* item);
    /// A box that moves is kept larger than it is, so that most moves change nothing.
    void Update(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);
    bool Empty() const { return leaves == 0; }

    /// The results stay valid until the next search.
    const std::vector<void*>& Search(const Bounds& region);
    const std::vector<void*>& Search(const Vector3& origin, const Vector3& direction, float length);

private:
    template <class Test>
    const std::vector<void*>& Walk(Test touches);

    std::unique_ptr<btDbvt> tree;
    int insertedSinceRebuild = 0;
    int leaves = 0;
    std::vector<const btDbvtNode*> stack;
    std::vector<void*> found;
};

}  // namespace Torvane::Engine::Geometry
