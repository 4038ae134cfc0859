#include "engine/physics/Physics.h"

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
                    bool (*visit)(void*, const RaycastHit&), void* visitor) {
    const Ray ray(origin, direction, maxDistance);
    if (!ray.IsUsable()) return;
    std::vector<RaycastHit> hits;
    std::vector<const RaycastHit*> kept;
    std::size_t handed = 0;
    for (float reach = std::min(std::max(firstReach, kLeastReach), ray.length);;
         reach = std::min(reach * 4, ray.length)) {
        const bool whole = reach >= ray.length;
        hits.clear();
        for (const ColliderPart* part :
             CollisionWorld::Current().Search(ray.origin, ray.direction, reach, mask, Groups::Open)) {
            // Cast as far as the whole ray, so that distances come out as RaycastAll's do. Of the scenery, only the
            // hits within the reach count until the last round; those of hit boxes also count beyond, for the
            // controllers before them.
            const bool reachOnly = !whole && !part->collider->IsTrigger();
            if (auto hit = ray.Cast(*part, nullptr, reachOnly ? reach : INFINITY)) hits.push_back(std::move(*hit));
        }
        // Every hit within the reach is here, in the order in which a search of the whole ray would find it; of those
        // beyond, only some. So up to the reach, these sort as the whole ray's hits do, ties and all.
        std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
        kept.clear();
        for (const RaycastHit& hit : hits) {
            if (!whole && hit.distance > reach) break;
            if (hit.collider->IsCharacter()) {
                const auto isItsHitBox = [&](const RaycastHit& other) { return IsItsHitBox(hit, other); };
                if (std::ranges::any_of(hits, isItsHitBox)) continue;
                if (!whole) break;  // Its hit box may lie beyond the reach.
            }
            if (std::ranges::any_of(kept, [&](const RaycastHit* other) { return other->collider == hit.collider; }))
                continue;
            kept.push_back(&hit);
            if (kept.size() <= handed) continue;
            ++handed;
            if (!visit(visitor, hit)) return;
        }
        if (whole) return;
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
