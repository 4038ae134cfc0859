#include "engine/physics/Physics.h"

#include "engine/physics/ColliderGroup.h"
#include "engine/physics/NearbyScenery.h"
#include "engine/physics/dynamics/DynamicsWorld.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine::Physics {
namespace {

using Groups = CollisionWorld::Groups;

/// Stands in for an endless ray: longer than any map, and short enough for floats to stay exact along it.
constexpr float kLongestRay = 8192;

struct Ray {
    Ray(Vector3 origin, Vector3 toward, float maxDistance)
        : origin(origin), direction(Normalized(toward)), length(std::min(maxDistance, kLongestRay)) {}

    bool IsUsable() const { return IsFinite(origin) && IsFinite(direction) && direction != kZero && length > 0; }

    CollisionWorld::Parts Candidates(LayerMask mask, Groups groups,
                                     CollisionWorld::Triggers triggers = CollisionWorld::Triggers::Include) const {
        return IsUsable() ? CollisionWorld::Current().Search(origin, direction, length, mask, groups, triggers)
                          : CollisionWorld::Parts();
    }

    std::optional<RaycastHit> Cast(const ColliderPart& part, Geometry::NearbyTriangles* nearby = nullptr,
                                   float exactWithin = INFINITY) const {
        const auto hit = part.shape.Raycast(origin, direction, length, nearby, exactWithin);
        if (!hit) return std::nullopt;
        return RaycastHit{part.collider, hit->point, hit->normal, hit->distance};
    }

    Vector3 origin{};
    Vector3 direction{};
    float length;
};

/// The shortest first search of RaycastNearest.
constexpr float kLeastReach = 1;
/// How far short of a group passed over the hits of RaycastNearest are known to be the nearest: room for rounding and
/// for members that bulge a little out of the group's sphere.
constexpr float kDeferredMargin = 0.25f;

bool IsItsHitBox(const RaycastHit& hit, const RaycastHit& other) {
    return other.collider->IsTrigger() && &other.Root() == &hit.Root();
}

/// Sorts by distance, then drops all but the nearest hit on a collider, and controllers in favour of their hit boxes.
void Tidy(std::vector<RaycastHit>& hits) {
    if (hits.size() < 2) return;
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    std::vector<RaycastHit> kept;
    for (const RaycastHit& hit : hits) {
        const auto isSameCollider = [&](const RaycastHit& other) { return other.collider == hit.collider; };
        const auto isItsHitBox = [&](const RaycastHit& other) { return IsItsHitBox(hit, other); };
        if (hit.collider->IsCharacter() && std::ranges::any_of(hits, isItsHitBox)) continue;
        if (std::ranges::none_of(kept, isSameCollider)) kept.push_back(hit);
    }
    hits = std::move(kept);
}

Geometry::Capsule Sphere(Vector3 center, float radius) { return {center, center, radius}; }

/// Hands the hits along a ray to a visitor, nearest first, searching as far as a round's reach at a time. The figures
/// that the ray enters some way off are posed only once the hits come near them.
class NearestWalk {
public:
    NearestWalk(const Ray& ray, LayerMask mask, bool (*visit)(void*, const RaycastHit&), void* visitor,
                const GameObject* past)
        : ray(ray), mask(mask), visit(visit), visitor(visitor), past(past) {}

    /// False once the visitor has had enough.
    bool Round(float reach) {
        this->reach = reach;
        whole = reach >= ray.length;
        Search();
        for (;;) {
            // Each search finds the parts in an order which the hits keep where they lie equally far.
            std::ranges::sort(hits, [](const RankedHit& a, const RankedHit& b) {
                return std::tie(a.hit.distance, a.rank, a.order) < std::tie(b.hit.distance, b.rank, b.order);
            });
            const auto next = Hand();
            if (!next) return false;
            if (*next == deferred.end()) return true;
            Open(*next);
        }
    }

private:
    /// A hit, and where its part came in the order of a search that found every part at once.
    struct RankedHit {
        RaycastHit hit;
        std::uint32_t rank;
        std::uint32_t order;
    };
    using Deferred = std::vector<CollisionWorld::Deferred>::iterator;

    void Search() {
        hits.clear();
        Cast(CollisionWorld::Current().SearchDeferring(ray.origin, ray.direction, reach, mask, deferred, past), {});
        std::ranges::sort(deferred, {}, &CollisionWorld::Deferred::enters);
    }

    void Cast(CollisionWorld::Parts parts, std::optional<std::uint32_t> rank) {
        for (std::uint32_t order = 0; order < parts.size(); ++order) {
            const ColliderPart& part = *parts[order];
            if (IsPast(part)) continue;
            // Cast as far as the whole ray, so that distances come out as RaycastAll's do. Of the scenery, only the
            // hits within the reach count until the last round; those of hit boxes also count beyond, for the
            // controllers before them.
            const bool reachOnly = !whole && !part.collider->IsTrigger();
            if (auto hit = ray.Cast(part, nullptr, reachOnly ? reach : INFINITY))
                hits.push_back({std::move(*hit), rank.value_or(CollisionWorld::RankOf(part)), order});
        }
    }

    /// Whether the part is a hit box below `past`, which is never handed over, even where a search had to pose it.
    bool IsPast(const ColliderPart& part) {
        const GroupProxy* group = past ? CollisionWorld::GroupOf(part) : nullptr;
        if (!group) return false;
        // The members of a group come one after another.
        if (group != lastGroup) {
            lastGroup = group;
            lastIsPast = group->group.GetGameObject().IsChildOf(*past);
        }
        return lastIsPast;
    }

    /// Poses a group passed over and casts its members, or searches again if that changed what a search finds.
    void Open(Deferred group) {
        bool changed = false;
        const CollisionWorld::Parts members = CollisionWorld::Current().Open(*group, mask, changed);
        if (changed) return Search();
        Cast(members, group->rank);
        deferred.erase(group);
    }

    /// Hands over the hits that are known to be the nearest: nothing once the visitor has had enough; else the group
    /// that must be posed before the next hit can be told, or the end of the deferred groups when the round is over.
    std::optional<Deferred> Hand() {
        // Every hit up to the reach and short of the groups passed over is here, in the order of a search of the whole
        // ray; of those beyond, only some. So they sort as the whole ray's hits do, ties and all.
        const float frontier = deferred.empty() ? INFINITY : deferred.front().enters - kDeferredMargin;
        kept.clear();
        for (const RankedHit& ranked : hits) {
            const RaycastHit& hit = ranked.hit;
            if (!whole && hit.distance > reach) return deferred.end();
            if (hit.distance > frontier) return deferred.begin();
            if (hit.collider->IsCharacter()) {
                const auto isItsGroup = [&](const CollisionWorld::Deferred& group) {
                    return group.group && &group.group->Root() == &hit.Root();
                };
                if (const auto group = std::ranges::find_if(deferred, isItsGroup); group != deferred.end())
                    return group;
                const auto isItsHitBox = [&](const RankedHit& other) { return IsItsHitBox(hit, other.hit); };
                if (std::ranges::any_of(hits, isItsHitBox)) continue;
                if (!whole) return deferred.end();  // Its hit box may lie beyond the reach.
            }
            if (std::ranges::any_of(kept, [&](const RaycastHit* other) { return other->collider == hit.collider; }))
                continue;
            kept.push_back(&hit);
            if (kept.size() <= handed) continue;
            ++handed;
            if (!visit(visitor, hit)) return std::nullopt;
        }
        return frontier <= (whole ? INFINITY : reach) ? deferred.begin() : deferred.end();
    }

    const Ray& ray;
    const LayerMask mask;
    bool (*const visit)(void*, const RaycastHit&);
    void* const visitor;
    const GameObject* const past;
    const GroupProxy* lastGroup = nullptr;
    bool lastIsPast = false;
    float reach = 0;
    bool whole = false;
    std::vector<RankedHit> hits;
    std::vector<CollisionWorld::Deferred> deferred;
    std::vector<const RaycastHit*> kept;
    std::size_t handed = 0;  ///< Across the rounds.
};

}  // namespace

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                  Geometry::NearbyTriangles* nearby) {
    Ray ray(origin, direction, maxDistance);
    std::optional<RaycastHit> nearest;
    for (const ColliderPart* part : ray.Candidates(mask, Groups::Open)) {
        if (auto hit = ray.Cast(*part, nearby)) {
            ray.length = hit->distance;
            nearest = std::move(hit);
        }
    }
    if (!nearest || !nearest->collider->IsCharacter()) return nearest;

    // Whether the controller counts depends on what lies behind its surface.
    return RaycastAll(origin, direction, maxDistance, mask).at(0);
}

std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, LayerMask mask) {
    return Raycast(from, to - from, Distance(from, to), mask);
}

std::optional<RaycastHit> RaycastScenery(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                         NearbyScenery* nearby) {
    Ray ray(origin, direction, maxDistance);
    std::optional<RaycastHit> nearest;
    const CollisionWorld::Parts candidates =
        !nearby ? ray.Candidates(mask, Groups::Skip, CollisionWorld::Triggers::Exclude)
        : ray.IsUsable()
            ? CollisionWorld::Current().SearchSolidsNear(nearby->solids, ray.origin, ray.direction, ray.length, mask)
            : CollisionWorld::Parts();
    for (const ColliderPart* part : candidates) {
        const Collider& collider = *part->collider;
        if (collider.IsTrigger() || collider.IsCharacter() || collider.AttachedRigidbody()) continue;
        if (auto hit = ray.Cast(*part, nearby ? &nearby->triangles : nullptr)) {
            ray.length = hit->distance;
            nearest = std::move(hit);
        }
    }
    return nearest;
}

std::optional<std::span<const SceneryChange>> SceneryChangesSince(std::uint64_t& mark) {
    return CollisionWorld::Current().SceneryChangesSince(mark);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask) {
    const Ray ray(origin, direction, maxDistance);
    std::vector<RaycastHit> hits;
    for (const ColliderPart* part : ray.Candidates(mask, Groups::Open)) {
        if (auto hit = ray.Cast(*part)) hits.push_back(std::move(*hit));
    }
    Tidy(hits);
    return hits;
}

void RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, float firstReach,
                    bool (*visit)(void*, const RaycastHit&), void* visitor, const GameObject* past) {
    const Ray ray(origin, direction, maxDistance);
    if (!ray.IsUsable()) return;
    NearestWalk walk(ray, mask, visit, visitor, past);
    for (float reach = std::min(std::max(firstReach, kLeastReach), ray.length);;
         reach = std::min(reach * 4, ray.length)) {
        if (!walk.Round(reach) || reach >= ray.length) return;
    }
}

std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      LayerMask mask) {
    const Ray ray(origin, direction, maxDistance);
    std::vector<RaycastHit> hits;
    if (!ray.IsUsable()) return hits;

    const Bounds region = Geometry::BoundsOf(Geometry::Capsule{origin, origin + ray.direction * ray.length, radius});
    std::vector<Geometry::Convex> pieces;
    for (const ColliderPart* part : CollisionWorld::Current().Search(region, mask, Groups::Open)) {
        pieces.clear();
        part->shape.Collect(region, pieces);
        for (const Geometry::Convex& piece : pieces) {
            const auto hit = Geometry::Sweep(Sphere(origin, radius), ray.direction, ray.length, piece, 0);
            if (hit) hits.push_back({part->collider, hit->point, hit->normal, hit->distance});
        }
    }
    Tidy(hits);
    return hits;
}

std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask) {
    const Geometry::Shape sphere{Sphere(center, radius)};
    std::vector<Ref<Collider>> touched;
    for (const ColliderPart* part : CollisionWorld::Current().Search(sphere.GetBounds(), mask, Groups::Open)) {
        const Ref<Collider> collider = part->collider;
        if (sphere.Overlaps(part->shape) && std::ranges::count(touched, collider) == 0) touched.push_back(collider);
    }
    return touched;
}

bool CheckSphere(Vector3 center, float radius, LayerMask mask) { return !OverlapSphere(center, radius, mask).empty(); }

Vector3 Gravity() { return CollisionWorld::Current().gravity; }

LayerMask CollisionMask(int layer) { return CollisionWorld::Current().collisionMatrix.at(layer); }

void SetAutoSimulation(bool automatic) { DynamicsWorld::Current().automatic = automatic; }

void Simulate(float seconds) { DynamicsWorld::Current().Step(seconds); }

}  // namespace Torvane::Engine::Physics
