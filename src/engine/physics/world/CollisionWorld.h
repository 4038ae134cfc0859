#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/world/Proxies.h"

namespace Torvane::Engine {

/// Knows where every enabled collider is. A transform that changes only puts its collider on a list, which the next
/// search works off, so what moves often and is seldom asked about costs next to nothing. Each layer has two trees of
/// its own, one of triggers, so that a search never wades through the boxes that it does not ask for, such as the large
/// triggers that watch for players.
class CollisionWorld {
public:
    /// The results of a search, valid until the next one or until a collider changes.
    using Parts = std::span<const ColliderPart* const>;
    enum class Groups { Open, Skip };
    /// A search for what bars the way can leave out the triggers, which have trees of their own, and one for the
    /// triggers that a collider is in can leave out everything else.
    enum class Triggers { Include, Exclude, Only };

    static CollisionWorld& Current() { return Runtime::Current().Service<CollisionWorld>(); }
    CollisionWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// After it became a trigger or stopped being one.
    void Regroup(ColliderProxy& proxy);
    void MarkStale(ColliderProxy& proxy);
    void Add(ColliderGroup& group);
    void Remove(ColliderGroup& group);
    void MarkStale(GroupProxy& proxy);

    /// A body came or went, so colliders must look for theirs again.
    void OnBodiesChanged() { ++bodyEpoch; }
    /// After the collider's object moved to another layer.
    void OnLayerChanged(ColliderProxy& proxy);
    const Ref<Rigidbody>& BodyOf(ColliderProxy& proxy);
    /// Tells the collider's body, if it has one, to work out its form again.
    void ReshapeBodyOf(ColliderProxy& proxy);
    /// Up to date; none while it is disabled.
    std::span<const ColliderPart> PartsOf(const Collider& collider);

    /// The parts on the mask's layers that may touch the region, or the ray with its unit direction.
    Parts Search(const Bounds& region, LayerMask mask, Groups groups, Triggers triggers = Triggers::Include);
    Parts Search(Vector3 origin, Vector3 direction, float length, LayerMask mask, Groups groups,
                 Triggers triggers = Triggers::Include);
    /// A group that a search along a ray passed over, and how far along the ray it begins.
    struct Deferred {
        Ref<ColliderGroup> group;
        float enters = 0;
        std::uint32_t rank = 0;
    };
    /// As Search(origin, direction, length, mask, Groups::Open), except that the groups that the ray enters only
    /// some way off are passed over and handed back in `deferred`, unless posing them ever changed more than their
    /// members, or, when last posed for a search, left one outside the sphere. Open poses them when the ray's hits come
    /// near. Of such groups, those on `past` or below it are passed over wherever the ray enters them and are not
    /// handed back: the search looks past them.
    Parts SearchDeferring(Vector3 origin, Vector3 direction, float length, LayerMask mask,
                          std::vector<Deferred>& deferred, const GameObject* past = nullptr);
    /// The parts of the members, on the mask, of a group that was passed over, which are posed first. `changed` tells
    /// whether posing changed anything else that a search could see, so that what it found before is out of date.
    Parts Open(const Deferred& deferred, LayerMask mask, bool& changed);
    /// By which parts found along one ray at the same distance sort as Search finds them: 0 outside the groups, else
    /// the group's place among those that the search touched, from 1; then by the order found.
    static std::uint32_t RankOf(const ColliderPart& part);
    /// The group of which the part's collider is a member, if it is one.
    static const GroupProxy* GroupOf(const ColliderPart& part);
    /// What Search(origin, direction, length, mask, Groups::Skip, Triggers::Exclude) finds, in its order, for one who
    /// casts many short rays in one place: the solid parts around them are kept in `near` while the trees of the mask's
    /// layers stay as they were.
    Parts SearchSolidsNear(NearSolids& near, Vector3 origin, Vector3 direction, float length, LayerMask mask);
    /// What Search(region, kAllLayers, Groups::Skip, Triggers::Exclude) finds, in its order, for one who searches small
    /// regions in one place: the solid parts of each layer around the region are kept in `near`, by layer, while that
    /// layer's tree stays as it was, so that the layers whose parts stand still are not searched again.
    Parts SearchSolidsAround(std::vector<NearLayerSolids>& near, const Bounds& region);

    /// As Physics::SceneryChangesSince.
    std::optional<std::span<const Physics::SceneryChange>> SceneryChangesSince(std::uint64_t& mark);

    /// Raises the callbacks for the triggers that the collider has entered and left since the last call.
    void UpdateTriggers(Collider& mover, Groups groups);
    static void LeaveTriggers(Collider& mover);

    std::array<LayerMask, kLayerCount> collisionMatrix;
    Vector3 gravity{0, -9.81f, 0};
    /// What stands around the character that is being moved; kept for its capacity, as characters move every step.
    std::vector<Geometry::Convex> moverObstacles;

private:
    /// `passable(outside)`, given the parts found outside the groups, says of a group whether the search can do without
    /// its members.
    template <class FindLeaves, class TouchesSphere, class Passable>
    Parts Gather(FindLeaves findLeaves, TouchesSphere touchesSphere, LayerMask mask, Groups groups, Triggers triggers,
                 Passable passable);
    /// Tells the touched groups, in turn, to pose their members, or those that `passable` allows that they were passed
    /// over, which marks them `passed`. False when the listeners changed what a search finds, and all were posed.
    template <class Passable>
    bool PoseTouched(const std::vector<Ref<ColliderGroup>>& touched, Passable passable);
    void AppendMembers(const GroupProxy& group, LayerMask mask);
    /// Whether the members, as now posed, lie within the group's sphere, as a group passed over must trust them to.
    bool KeepsToSphere(GroupProxy& group);
    void Unplace(ColliderPart& part);
    void Sync();
    /// A member's transform tells nobody of its moves: its proxy compares versions instead.
    static bool IsStale(const ColliderProxy& proxy);
    void Rebuild(ColliderProxy& proxy);
    void Rebuild(GroupProxy& proxy);
    void Place(ColliderPart& part);
    void Withdraw(ColliderProxy& proxy);
    /// Where the collider's parts lie in the solid trees, if it is scenery: a solid without a body or a controller.
    std::optional<Physics::SceneryChange> SceneryOf(ColliderProxy& proxy);
    void NoteSceneryChange(const std::optional<Physics::SceneryChange>& change);
    void CountMember(const ColliderProxy& member, int change);
    /// False when no group can have a member on the mask, so that searching the groups' tree would touch none.
    bool MayHoldMembers(LayerMask mask) const;
    /// What Search(bounds, kAllLayers, Groups::Skip, Triggers::Only) finds, with some more that lie near, whose own
    /// bounds miss `bounds`, in the same order. The triggers near the proxy are kept while its bounds stay among them.
    Parts TriggersNear(ColliderProxy& proxy, const Bounds& bounds);

    const std::uint64_t id;  ///< Unique among the worlds of the process.
    std::array<Geometry::BoundsTree, kLayerCount> solidTrees;
    std::array<Geometry::BoundsTree, kLayerCount> triggerTrees;
    Geometry::BoundsTree groupTree;                 ///< The spheres of the groups, whose members may lie on any layer.
    std::array<int, kLayerCount> membersOnLayer{};  ///< The groups' members, by their counted layers.
    LayerMask memberLayers{};                       ///< Where `membersOnLayer` is not 0.
    std::vector<ColliderProxy*> staleColliders;
    std::vector<GroupProxy*> staleGroups;
    std::uint64_t bodyEpoch = 1;
    std::uint64_t lastRevision = 0;
    /// Counts what could change a search's finds: a tree changed, a collider or group went stale, or a search, which
    /// reuses `found`, began.
    std::uint64_t edits = 0;
    std::vector<Geometry::Shape> builtShapes;  ///< Kept for its capacity, like the next.
    std::vector<const ColliderPart*> found;
    std::vector<Deferred> passedGroups;                  ///< By the last search that passed any over.
    std::vector<Ref<Collider>> triggersInside;           ///< What UpdateTriggers finds, kept for its capacity.
    std::vector<Physics::SceneryChange> sceneryChanges;  ///< The latest, oldest first.
    std::uint64_t sceneryChangesForgotten = 0;           ///< How many came before the first of them.
};

}  // namespace Torvane::Engine
