#include "engine/physics/world/CollisionWorld.h"

#include <atomic>

#include "engine/physics/ColliderGroup.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace Torvane::Engine {
namespace {

using Hook = void (Component::*)(Collider&);

/// Tells both objects, and the object of the mover's body if that is a third. Any of them may destroy the others.
void Raise(Hook hook, Ref<Collider> mover, Ref<Collider> trigger) {
    const auto tell = [&](const Ref<Component>& listener, const Ref<Collider>& other) {
        if (!listener || !other) return;
        listener->GetGameObject().Notify([&](Component& component) { (component.*hook)(*other); });
    };
    tell(trigger, mover);
    tell(mover, trigger);
    const Ref<Rigidbody> body = mover ? mover->AttachedRigidbody() : nullptr;
    if (body && &body->GetGameObject() != &mover->GetGameObject()) tell(body, trigger);
}

bool Contains(const std::vector<Ref<Collider>>& colliders, const Collider* collider) {
    return std::ranges::any_of(colliders, [collider](const Ref<Collider>& each) { return each == collider; });
}

bool Contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

/// How far around a moving collider its nearby triggers are gathered, so that its next moves find them at hand.
constexpr float kNearTriggerMargin = 2;
/// How far around a ray the solid parts are gathered for the next rays nearby.
constexpr float kNearSolidMargin = 2;
/// How far around a region searched again and again the solid parts are gathered for the next searches nearby.
constexpr float kNearRegionMargin = 1;
/// Enough for the colliders of a few streamed chunks coming or going at once.
constexpr std::size_t kKeptSceneryChanges = 4096;
/// How far along a ray a search must enter a group's sphere for the group to be passed over.
constexpr float kPassOverMargin = 0.25f;

/// How far along a ray, with its unit direction, it enters a sphere that it touches.
float Enters(const Geometry::Capsule& sphere, Vector3 origin, Vector3 direction) {
    const Vector3 toCenter = sphere.a - origin;
    const float along = Dot(toCenter, direction);
    const float aside = Dot(toCenter, toCenter) - along * along;
    return along - std::sqrt(std::max(0.0f, sphere.radius * sphere.radius - aside));
}

/// For the searches that pose every group they touch.
constexpr auto PassNone = [](CollisionWorld::Parts) { return [](const GroupProxy&) { return false; }; };

const Geometry::Capsule& SphereOf(const GroupProxy& group) {
    return std::get<Geometry::Capsule>(group.part.shape.form);
}

bool IsUnder(const GroupProxy& group, const GameObject* object) {
    return object && group.group.GetGameObject().IsChildOf(*object);
}

/// Covers how far rounding may let a form that touches another stick out of the box around it.
constexpr float kTouchSlack = 1e-3f;

std::uint64_t NewWorldId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

CollisionWorld::CollisionWorld() : id(NewWorldId()) {
    const PhysicsSettings settings = PhysicsSettings::Load();
    collisionMatrix = settings.CollisionMatrix();
    gravity = settings.gravity;
}

void CollisionWorld::Add(Collider& collider) {
    collider.proxy = std::make_unique<ColliderProxy>(ColliderProxy{*this, collider});
    Regroup(*collider.proxy);
}

void CollisionWorld::Remove(Collider& collider) {
    ReshapeBodyOf(*collider.proxy);
    Withdraw(*collider.proxy);
    collider.proxy.reset();
}

void CollisionWorld::Unplace(ColliderPart& part) {
    if (part.leaf) {
        part.tree->Remove(part.leaf);
        ++edits;
    }
    part.leaf = nullptr;
    part.tree = nullptr;
}

void CollisionWorld::Withdraw(ColliderProxy& proxy) {
    NoteSceneryChange(SceneryOf(proxy));
    for (ColliderPart& part : proxy.parts) Unplace(part);
    proxy.parts.clear();
    if (proxy.group) {
        CountMember(proxy, -1);
        std::erase(proxy.group->members, &proxy);
    } else if (proxy.stale) {
        std::erase(staleColliders, &proxy);
    }
    proxy.group = nullptr;
    proxy.stale = false;
}

void CollisionWorld::Regroup(ColliderProxy& proxy) {
    Withdraw(proxy);
    const auto group = proxy.collider.IsTrigger() ? proxy.collider.GetComponentInParent<ColliderGroup>() : nullptr;
    proxy.group = group ? group->proxy.get() : nullptr;
    if (proxy.group) {
        proxy.group->members.push_back(&proxy);
        proxy.countedLayer = proxy.collider.Layer();
        CountMember(proxy, 1);
    }
    // A member is rebuilt only when a query touches its group, which asks its transform's version then: a move of
    // the figure need not reach every bone.
    proxy.collider.WatchTransform(!proxy.group);
    MarkStale(proxy);
    ReshapeBodyOf(proxy);
}

void CollisionWorld::OnLayerChanged(ColliderProxy& proxy) {
    if (proxy.group) {
        CountMember(proxy, -1);
        proxy.countedLayer = proxy.collider.Layer();
        CountMember(proxy, 1);
    }
    MarkStale(proxy);
}

void CollisionWorld::CountMember(const ColliderProxy& member, int change) {
    const int layer = member.countedLayer;
    membersOnLayer[layer] += change;
    memberLayers =
        membersOnLayer[layer] > 0 ? memberLayers | LayerMask::Of(layer) : memberLayers & ~LayerMask::Of(layer);
}

bool CollisionWorld::MayHoldMembers(LayerMask mask) const {
    // A doomed member that moved to another layer has not been told, and its parts are still found on its new one.
    return (mask & memberLayers).bits != 0 || GameObject::AnyAwaitsDestruction();
}

void CollisionWorld::MarkStale(ColliderProxy& proxy) {
    if (std::exchange(proxy.stale, true) || proxy.group) return;
    staleColliders.push_back(&proxy);
    ++edits;
}

void CollisionWorld::Add(ColliderGroup& group) {
    group.proxy = std::make_unique<GroupProxy>(GroupProxy{*this, group});
    group.proxy->part.group = group.proxy.get();
    MarkStale(*group.proxy);
    for (const auto& collider : group.GetComponentsInChildren<Collider>()) {
        if (collider->proxy) Regroup(*collider->proxy);
    }
}

void CollisionWorld::Remove(ColliderGroup& group) {
    const std::unique_ptr<GroupProxy> proxy = std::move(group.proxy);
    while (!proxy->members.empty()) Regroup(*proxy->members.back());
    Unplace(proxy->part);
    std::erase(staleGroups, proxy.get());
}

void CollisionWorld::MarkStale(GroupProxy& proxy) {
    if (std::exchange(proxy.stale, true)) return;
    staleGroups.push_back(&proxy);
    ++edits;
}

const Ref<Rigidbody>& CollisionWorld::BodyOf(ColliderProxy& proxy) {
    if (std::exchange(proxy.bodyEpoch, bodyEpoch) != bodyEpoch) {
        proxy.body = proxy.collider.GetComponentInParent<Rigidbody>();
    }
    return proxy.body;
}

void CollisionWorld::ReshapeBodyOf(ColliderProxy& proxy) {
    if (const Ref<Rigidbody>& body = BodyOf(proxy)) body->Reshape();
}

std::span<const ColliderPart> CollisionWorld::PartsOf(const Collider& collider) {
    if (!collider.proxy) return {};
    Sync();
    if (IsStale(*collider.proxy)) Rebuild(*collider.proxy);
    return collider.proxy->parts;
}

void CollisionWorld::Sync() {
    while (!staleColliders.empty()) {
        ColliderProxy& proxy = *staleColliders.back();
        staleColliders.pop_back();
        // Content that fails to load must not fail the unrelated query that happens to come first.
        Guarded(proxy.collider, [&] { Rebuild(proxy); });
    }
    for (GroupProxy* proxy : staleGroups) Rebuild(*proxy);
    staleGroups.clear();
}

bool CollisionWorld::IsStale(const ColliderProxy& proxy) {
    return proxy.stale || (proxy.group && proxy.collider.GetTransform().Version() != proxy.builtVersion);
}

std::optional<Physics::SceneryChange> CollisionWorld::SceneryOf(ColliderProxy& proxy) {
    // A group's members are triggers, and placed in no tree.
    if (proxy.parts.empty() || proxy.group || proxy.collider.IsCharacter() || BodyOf(proxy)) return std::nullopt;
    Physics::SceneryChange change{.layer = -1};
    const std::less<const Geometry::BoundsTree*> below;
    for (const ColliderPart& part : proxy.parts) {
        // By its tree, since a collider that has just become a trigger is still placed as a solid.
        if (below(part.tree, solidTrees.data()) || !below(part.tree, solidTrees.data() + kLayerCount)) continue;
        change.layer = static_cast<int>(part.tree - solidTrees.data());
        const Bounds bounds = part.shape.GetBounds();
        change.bounds.Add(bounds.min);
        change.bounds.Add(bounds.max);
    }
    return change.layer < 0 ? std::nullopt : std::optional(change);
}

void CollisionWorld::NoteSceneryChange(const std::optional<Physics::SceneryChange>& change) {
    if (!change) return;
    if (sceneryChanges.size() == kKeptSceneryChanges) {
        sceneryChanges.erase(sceneryChanges.begin(), sceneryChanges.begin() + kKeptSceneryChanges / 2);
        sceneryChangesForgotten += kKeptSceneryChanges / 2;
    }
    sceneryChanges.push_back(*change);
}

std::optional<std::span<const Physics::SceneryChange>> CollisionWorld::SceneryChangesSince(std::uint64_t& mark) {
    Sync();
    const std::uint64_t since = std::exchange(mark, sceneryChangesForgotten + sceneryChanges.size());
    if (since < sceneryChangesForgotten || since > mark) return std::nullopt;
    return std::span(sceneryChanges).subspan(since - sceneryChangesForgotten);
}

void CollisionWorld::Rebuild(ColliderProxy& proxy) {
    const auto before = SceneryOf(proxy);
    proxy.stale = false;
    builtShapes.clear();
    const Transform& transform = proxy.collider.GetTransform();
    // One pose that is not a number would spoil the whole tree.
    if (IsFinite(transform.Position())) proxy.collider.BuildShapes(builtShapes);
    proxy.builtVersion = transform.Version();
    if (builtShapes.size() != proxy.parts.size()) {
        for (ColliderPart& part : proxy.parts) Unplace(part);
        proxy.parts.assign(builtShapes.size(), {.collider = &proxy.collider});
    }
    for (std::size_t index = 0; index < builtShapes.size(); ++index) {
        ColliderPart& part = proxy.parts[index];
        part.shape = std::move(builtShapes[index]);
        part.revision = ++lastRevision;
        if (!proxy.group) Place(part);
    }
    // Many a rebuild, as after a transform was set to where it was, moves nothing.
    const auto after = SceneryOf(proxy);
    if (before && after && before->layer == after->layer && before->bounds.min == after->bounds.min &&
        before->bounds.max == after->bounds.max)
        return;
    NoteSceneryChange(before);
    NoteSceneryChange(after);
}

void CollisionWorld::Rebuild(GroupProxy& proxy) {
    proxy.stale = false;
    const Transform& transform = proxy.group.GetTransform();
    const Vector3 center = transform.TransformPoint(proxy.group.center);
    if (!IsFinite(center)) return;
    const Vector3 scale = glm::abs(transform.Scale());
    proxy.part.shape = {Geometry::Capsule{center, center, proxy.group.radius * std::max({scale.x, scale.y, scale.z})}};
    Place(proxy.part);
}

void CollisionWorld::Place(ColliderPart& part) {
    ++edits;
    Geometry::BoundsTree& home = !part.collider               ? groupTree
                                 : part.collider->IsTrigger() ? triggerTrees[part.collider->Layer()]
                                                              : solidTrees[part.collider->Layer()];
    if (part.tree != &home) Unplace(part);
    if (part.leaf) {
        home.Update(part.leaf, part.shape.GetBounds());
    } else {
        part.leaf = home.Insert(part.shape.GetBounds(), &part);
        part.tree = &home;
    }
}

template <class FindLeaves, class TouchesSphere, class Passable>
CollisionWorld::Parts CollisionWorld::Gather(FindLeaves findLeaves, TouchesSphere touchesSphere, LayerMask mask,
                                             Groups groups, Triggers triggers, Passable passable) {
    const auto onMask = [mask](const ColliderProxy* proxy) { return mask.Contains(proxy->collider.Layer()); };
    std::vector<Ref<ColliderGroup>> touched;
    const auto sort = [&](bool noteGroups) {
        ++edits;
        Sync();
        found.clear();
        // Most layers hold nothing, and most of the rest only triggers or only solids.
        const auto take = [&](Geometry::BoundsTree& tree, int layer) {
            if (tree.Empty()) return;
            for (const void* leaf : findLeaves(tree)) {
                // A doomed collider that changed layers has not been told.
                const auto* part = static_cast<const ColliderPart*>(leaf);
                if (part->collider->Layer() == layer) found.push_back(part);
            }
        };
        for (int layer = 0; layer < kLayerCount; ++layer) {
            if (!mask.Contains(layer)) continue;
            if (triggers != Triggers::Only) take(solidTrees[layer], layer);
            if (triggers != Triggers::Exclude) take(triggerTrees[layer], layer);
        }
        if (!noteGroups || triggers == Triggers::Exclude || groupTree.Empty() || !MayHoldMembers(mask)) return;
        for (const void* leaf : findLeaves(groupTree)) {
            const auto& part = *static_cast<const ColliderPart*>(leaf);
            if (touchesSphere(std::get<Geometry::Capsule>(part.shape.form)) &&
                std::ranges::any_of(part.group->members, onMask)) {
                touched.emplace_back(part.group->group);
            }
        }
    };
    sort(groups == Groups::Open);
    if (touched.empty()) return found;

    // Listeners move transforms and may search in turn, so what was found must be found again afterwards, unless
    // nothing that a search could see has changed, as when they only pose the members.
    if (!PoseTouched(touched, passable(Parts(found)))) {
        sort(false);
        passable(Parts(found));
    }
    for (const auto& group : touched) {
        if (!group || !group->proxy || std::exchange(group->proxy->passed, false)) continue;
        AppendMembers(*group->proxy, mask);
    }
    return found;
}

bool CollisionWorld::KeepsToSphere(GroupProxy& group) {
    const auto& sphere = std::get<Geometry::Capsule>(group.part.shape.form);
    // By the sphere around each form, which is quick to find.
    const auto within = [&](const ColliderPart& part) {
        if (const auto* box = std::get_if<Geometry::Box>(&part.shape.form))
            return Distance(box->center, sphere.a) + Length(box->halfSize) <= sphere.radius;
        if (const auto* capsule = std::get_if<Geometry::Capsule>(&part.shape.form))
            return std::max(Distance(capsule->a, sphere.a), Distance(capsule->b, sphere.a)) + capsule->radius <=
                   sphere.radius;
        const Bounds bounds = part.shape.GetBounds();
        const Vector3 farthest = glm::max(glm::abs(bounds.min - sphere.a), glm::abs(bounds.max - sphere.a));
        return Length(farthest) <= sphere.radius;
    };
    return std::ranges::all_of(group.members, [&](ColliderProxy* member) {
        if (IsStale(*member)) Rebuild(*member);
        return std::ranges::all_of(member->parts, within);
    });
}

void CollisionWorld::AppendMembers(const GroupProxy& group, LayerMask mask) {
    for (ColliderProxy* member : group.members) {
        if (!mask.Contains(member->collider.Layer())) continue;
        if (IsStale(*member)) Rebuild(*member);
        for (const ColliderPart& part : member->parts) found.push_back(&part);
    }
}

template <class Passable>
bool CollisionWorld::PoseTouched(const std::vector<Ref<ColliderGroup>>& touched, Passable passable) {
    const std::uint64_t sorted = edits;
    passedGroups.clear();
    const auto pose = [this](const Ref<ColliderGroup>& group) {
        const std::uint64_t before = edits;
        group->beforeQuery.Invoke();
        if (!group || !group->proxy) return;
        group->proxy->posingMovesOthers |= edits != before;
        group->proxy->posedCleanly = !group->proxy->posingMovesOthers && KeepsToSphere(*group->proxy);
    };
    for (std::size_t index = 0; index < touched.size(); ++index) {
        const Ref<ColliderGroup>& group = touched[index];
        GroupProxy* proxy = group ? group->proxy.get() : nullptr;
        if (proxy) proxy->rank = static_cast<std::uint32_t>(index + 1);
        if (proxy && proxy->posedCleanly && passable(*proxy)) {
            proxy->passed = true;
            passedGroups.push_back({group, 0, proxy->rank});
            group->passedOver.Invoke();
        } else {
            pose(group);
        }
    }
    if (edits == sorted) return true;
    // Then the nearest hit may lie elsewhere: pose them all, which keeps to what was promised.
    passedGroups.clear();
    for (const auto& group : touched) {
        if (group && group->proxy && std::exchange(group->proxy->passed, false)) pose(group);
    }
    return false;
}

CollisionWorld::Parts CollisionWorld::Search(const Bounds& region, LayerMask mask, Groups groups, Triggers triggers) {
    const auto touchesSphere = [&](const Geometry::Capsule& sphere) {
        return Distance(glm::clamp(sphere.a, region.min, region.max), sphere.a) <= sphere.radius;
    };
    return Gather([&](Geometry::BoundsTree& tree) -> auto& { return tree.Search(region); }, touchesSphere, mask, groups,
                  triggers, PassNone);
}

CollisionWorld::Parts CollisionWorld::Search(Vector3 origin, Vector3 direction, float length, LayerMask mask,
                                             Groups groups, Triggers triggers) {
    const auto touchesSphere = [&](const Geometry::Capsule& sphere) {
        const float nearest = Clamp(Dot(sphere.a - origin, direction), 0, length);
        return Distance(origin + direction * nearest, sphere.a) <= sphere.radius;
    };
    return Gather([&](Geometry::BoundsTree& tree) -> auto& { return tree.Search(origin, direction, length); },
                  touchesSphere, mask, groups, triggers, PassNone);
}

CollisionWorld::Parts CollisionWorld::SearchDeferring(Vector3 origin, Vector3 direction, float length, LayerMask mask,
                                                      std::vector<Deferred>& deferred, const GameObject* past) {
    const auto touchesSphere = [&](const Geometry::Capsule& sphere) {
        const float nearest = Clamp(Dot(sphere.a - origin, direction), 0, length);
        return Distance(origin + direction * nearest, sphere.a) <= sphere.radius;
    };
    // The group that the ray starts in is wanted at once, unless the search looks past it.
    const auto passable = [&](Parts) {
        return [&](const GroupProxy& group) {
            return IsUnder(group, past) || Enters(SphereOf(group), origin, direction) > kPassOverMargin;
        };
    };
    passedGroups.clear();
    const Parts parts =
        Gather([&](Geometry::BoundsTree& tree) -> auto& { return tree.Search(origin, direction, length); },
               touchesSphere, mask, Groups::Open, Triggers::Include, passable);
    deferred.clear();
    for (Deferred& each : passedGroups) {
        if (!each.group || !each.group->proxy || IsUnder(*each.group->proxy, past)) continue;
        each.enters = Enters(SphereOf(*each.group->proxy), origin, direction);
        deferred.push_back(std::move(each));
    }
    return parts;
}

CollisionWorld::Parts CollisionWorld::Open(const Deferred& deferred, LayerMask mask, bool& changed) {
    const std::uint64_t before = ++edits;
    changed = false;
    found.clear();
    const Ref<ColliderGroup>& group = deferred.group;
    if (!group || !group->proxy) return found;
    group->beforeQuery.Invoke();
    changed = edits != before;
    if (!group || !group->proxy) return found;
    group->proxy->posingMovesOthers |= changed;
    group->proxy->posedCleanly = !group->proxy->posingMovesOthers && KeepsToSphere(*group->proxy);
    AppendMembers(*group->proxy, mask);
    return found;
}

const GroupProxy* CollisionWorld::GroupOf(const ColliderPart& part) {
    return part.collider && part.collider->proxy ? part.collider->proxy->group : nullptr;
}

std::uint32_t CollisionWorld::RankOf(const ColliderPart& part) {
    const GroupProxy* group = GroupOf(part);
    return group ? group->rank : 0;
}

CollisionWorld::Parts CollisionWorld::SearchSolidsNear(NearSolids& near, Vector3 origin, Vector3 direction,
                                                       float length, LayerMask mask) {
    ++edits;
    Sync();
    found.clear();
    std::uint64_t revisions = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (mask.Contains(layer)) revisions += solidTrees[layer].Revision();
    }
    const Geometry::BoundsTree::Ray ray(origin, direction, length);
    if (near.world != id || near.mask != mask || near.revisions != revisions || !ray.Within(near.region)) {
        near.world = id;
        near.mask = mask;
        near.revisions = revisions;
        Bounds reach;
        reach.Add(origin);
        reach.Add(origin + direction * length);
        near.region = Geometry::Grown(reach, kNearSolidMargin);
        near.parts.clear();
        near.layerEnds.clear();
        for (int layer = 0; layer < kLayerCount; ++layer) {
            if (!mask.Contains(layer) || solidTrees[layer].Empty()) continue;
            solidTrees[layer].Collect(near.region, near.parts);
            near.layerEnds.emplace_back(layer, near.parts.size());
        }
    }
    std::size_t index = 0;
    for (const auto& [layer, end] : near.layerEnds) {
        for (; index < end; ++index) {
            const Geometry::BoundsTree::Found& each = near.parts[index];
            if (!ray.Touches(each.min, each.max)) continue;
            // A doomed collider that changed layers has not been told.
            const auto* part = static_cast<const ColliderPart*>(each.item);
            if (part->collider->Layer() == layer) found.push_back(part);
        }
    }
    return found;
}

CollisionWorld::Parts CollisionWorld::SearchSolidsAround(std::vector<NearLayerSolids>& near, const Bounds& region) {
    ++edits;
    Sync();
    found.clear();
    near.resize(kLayerCount);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        Geometry::BoundsTree& tree = solidTrees[layer];
        if (tree.Empty()) continue;
        NearLayerSolids& kept = near[layer];
        if (kept.revision != tree.Revision()) {
            // A tree that changed since the last search, such as that of the characters, is likely to change again
            // before the next: it is searched alone, and kept only once it has stayed as it was.
            kept.revision = tree.Revision();
            kept.region = {};
            for (const void* leaf : tree.Search(region)) {
                const auto* part = static_cast<const ColliderPart*>(leaf);
                if (part->collider->Layer() == layer) found.push_back(part);
            }
            continue;
        }
        if (!Contains(kept.region, region)) {
            kept.region = Geometry::Grown(region, kNearRegionMargin);
            kept.parts.clear();
            tree.Collect(kept.region, kept.parts);
        }
        for (const Geometry::BoundsTree::Found& each : kept.parts) {
            if (!Geometry::BoundsTree::Overlaps(region, each.min, each.max)) continue;
            // A doomed collider that changed layers has not been told.
            const auto* part = static_cast<const ColliderPart*>(each.item);
            if (part->collider->Layer() == layer) found.push_back(part);
        }
    }
    return found;
}

CollisionWorld::Parts CollisionWorld::TriggersNear(ColliderProxy& proxy, const Bounds& bounds) {
    ++edits;
    Sync();
    found.clear();
    proxy.nearTriggers.resize(kLayerCount);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        Geometry::BoundsTree& tree = triggerTrees[layer];
        if (tree.Empty()) continue;
        NearTriggers& near = proxy.nearTriggers[layer];
        if (near.revision != tree.Revision() || !Contains(near.region, bounds)) {
            near.revision = tree.Revision();
            near.region = Geometry::Grown(bounds, kNearTriggerMargin);
            near.parts.clear();
            for (const void* leaf : tree.Search(near.region))
                near.parts.push_back(static_cast<const ColliderPart*>(leaf));
        }
        for (const ColliderPart* part : near.parts) {
            // A doomed collider that changed layers has not been told.
            if (part->collider->Layer() == layer) found.push_back(part);
        }
    }
    return found;
}

void CollisionWorld::UpdateTriggers(Collider& mover, Groups groups) {
    if (!mover.proxy) return;
    const Bounds bounds = mover.GetBounds();
    // A character moves every step among triggers that mostly stand still, such as the large ones that watch for
    // players, so it keeps those near it. The few more that this finds touch nothing and are passed over.
    const Parts near = groups == Groups::Skip ? TriggersNear(*mover.proxy, bounds)
                                              : Search(bounds, kAllLayers, groups, Triggers::Only);
    const Bounds touchable = Geometry::Grown(bounds, kTouchSlack);
    std::vector<Ref<Collider>>& inside = triggersInside;
    inside.clear();
    const Ref<Rigidbody> body = mover.AttachedRigidbody();
    for (const ColliderPart* part : near) {
        if (!Geometry::Overlap(part->shape.GetBounds(), touchable)) continue;
        Collider& trigger = *part->collider;
        // Only a trigger of several parts can be found twice.
        const bool seen = trigger.proxy->parts.size() > 1 && Contains(inside, &trigger);
        if (!trigger.IsTrigger() || seen || !mover.CollidesWith(trigger)) continue;
        if (body && body == trigger.AttachedRigidbody()) continue;
        const auto overlaps = [&](const ColliderPart& own) { return own.shape.Overlaps(part->shape); };
        if (std::ranges::any_of(mover.proxy->parts, overlaps)) inside.emplace_back(trigger);
    }
    if (inside == mover.proxy->enteredTriggers) return;

    // A callback may move another collider, and so come back here.
    const Ref<Collider> self = mover;
    const std::vector<Ref<Collider>> after = inside;
    const std::vector<Ref<Collider>> before = std::exchange(mover.proxy->enteredTriggers, after);
    for (const auto& trigger : before) {
        if (!Contains(after, trigger.Get())) Raise(&Component::OnTriggerExit, self, trigger);
    }
    for (const auto& trigger : after) {
        if (!Contains(before, trigger.Get())) Raise(&Component::OnTriggerEnter, self, trigger);
    }
}

void CollisionWorld::LeaveTriggers(Collider& mover) {
    if (!mover.proxy) return;
    for (const auto& trigger : std::exchange(mover.proxy->enteredTriggers, {})) {
        Raise(&Component::OnTriggerExit, mover, trigger);
    }
}

}  // namespace Torvane::Engine
