#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/geometry/BoundsTree.h"
#include "engine/physics/geometry/Shape.h"

/// What the collision world keeps about the enabled colliders and groups. Each component owns its proxy and takes it
/// out of the world when it is disabled, which is why plain pointers are safe here.
namespace Torvane::Engine {

class ColliderGroup;
struct GroupProxy;

/// One leaf of the tree: a piece of a collider, or the sphere of a group.
struct ColliderPart {
    Geometry::Shape shape;
    Collider* collider = nullptr;
    GroupProxy* group = nullptr;
    std::uint64_t revision = 0;  ///< Unique in the world, and new whenever the shape is.
    Geometry::BoundsTree::Leaf leaf = nullptr;
    Geometry::BoundsTree* tree = nullptr;  ///< That of the leaf.
};

struct GroupProxy {
    CollisionWorld& world;
    ColliderGroup& group;
    ColliderPart part{};
    std::vector<ColliderProxy*> members{};
    bool stale = false;
    /// Whether the members lay within the sphere when last posed, and posing them has never changed anything else that
    /// a search could see. Only then may a query pass the group over.
    bool posedCleanly = false;
    /// As a solid on a bone does: that it held still when last posed says nothing of where the next pose puts it.
    bool posingMovesOthers = false;
    bool passed = false;     ///< By the search under way.
    std::uint32_t rank = 0;  ///< Its place among the groups that the last search to touch it touched, from 1.
};

/// The triggers of one layer that a region around a moving collider touches, while that layer's tree stays as it was.
struct NearTriggers {
    std::uint64_t revision = ~std::uint64_t{0};
    Bounds region{};
    std::vector<const ColliderPart*> parts{};
};

/// The solid parts that a region around someone's short rays touches, such as those that keep a walker on the ground,
/// kept while the trees of the rays' layers stay as they were.
struct NearSolids {
    std::uint64_t world = 0;  ///< Which collision world they are of.
    LayerMask mask{};
    std::uint64_t revisions = 0;  ///< Of the mask's solid trees, added up: each only grows.
    Bounds region{};
    std::vector<Geometry::BoundsTree::Found> parts{};      ///< Layer by layer, each in its search order.
    std::vector<std::pair<int, std::size_t>> layerEnds{};  ///< Where each layer's parts end.
};

/// The solid parts of one layer around someone who searches small regions in one place again and again, as a
/// character does every move, with the boxes that the tree tested; kept while that layer's tree stays as it was.
struct NearLayerSolids {
    std::uint64_t revision = ~std::uint64_t{0};
    Bounds region{};
    std::vector<Geometry::BoundsTree::Found> parts{};
};

struct ColliderProxy {
    CollisionWorld& world;
    Collider& collider;
    std::vector<ColliderPart> parts{};
    GroupProxy* group = nullptr;     ///< A member's parts are not in the tree.
    int countedLayer = 0;            ///< A member's layer when the world last heard of it, under which it is counted.
    std::uint32_t builtVersion = 0;  ///< Of the transform, when the parts were built.
    bool stale = false;
    Ref<Rigidbody> body{};
    std::uint64_t bodyEpoch = 0;  ///< When `body` was looked up.
    std::vector<Ref<Collider>> enteredTriggers{};
    std::vector<NearTriggers> nearTriggers{};  ///< By layer, for a collider that moves on its own.
};

}  // namespace Torvane::Engine
