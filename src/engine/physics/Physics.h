#pragma once

#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/physics/RaycastHit.h"

/// Questions to the current runtime's one physics world. Main thread only.
///
/// Queries hit triggers as well as solid colliders, and see every transform as it is now. A ray skips a collider that
/// contains its origin and the back of a mesh. Where it passes through a character controller and a trigger under the
/// same root, a hit box, it reports only the hit box. Directions need not be of unit length; a zero one hits nothing.
namespace Torvane::Engine::Geometry {
class NearbyTriangles;
}

namespace Torvane::Engine::Physics {

struct NearbyScenery;

/// Something that casts many short rays in one place can keep the triangles `nearby` for them, as RaycastScenery keeps
/// the scenery.
std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                  LayerMask mask = kAllLayers, Geometry::NearbyTriangles* nearby = nullptr);
std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, LayerMask mask = kAllLayers);
/// Only solid colliders without a body or a controller: what can be stood on. Something that casts many short rays
/// in one place, as a walker looking for the ground does, can keep `nearby` for them, which makes them cheaper and
/// changes no result.
std::optional<RaycastHit> RaycastScenery(Vector3 origin, Vector3 direction, float maxDistance,
                                         LayerMask mask = kAllLayers, NearbyScenery* nearby = nullptr);

/// A box on one layer in which the scenery, what RaycastScenery finds, came, went or moved.
struct SceneryChange {
    Bounds bounds;
    int layer = 0;
};
/// For one who keeps what it learnt of the scenery, as grass that stays off floors does: the changes since `mark`,
/// oldest first, after which `mark` is moved on to now. None at all when more came since than the world keeps, or the
/// mark is not of this world: then anything may have changed. Valid until the next query.
std::optional<std::span<const SceneryChange>> SceneryChangesSince(std::uint64_t& mark);

/// One hit for each collider, nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                   LayerMask mask = kAllLayers);
/// Hands the hits of RaycastAll, in its order, to the visitor until it returns false or they run out. The ray is
/// searched only as far as the hits handed over so far require, so a visitor that stops early spares the far part. The
/// visitor must leave the colliders as they are. The first search goes as far as `firstReach`, where the answer is
/// expected, and each further one four times as far.
template <class Visit>
void RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, float firstReach,
                    Visit&& visit) {
    using Visitor = std::remove_reference_t<Visit>;
    const auto call = [](void* visitor, const RaycastHit& hit) { return (*static_cast<Visitor*>(visitor))(hit); };
    RaycastNearest(origin, direction, maxDistance, mask, firstReach, call,
                   const_cast<void*>(static_cast<const void*>(&visit)));
}
/// As RaycastNearest, but looking past `past` and what lies below it: the hit boxes of its figures are never handed
/// over, and they are only promised their pose, as those that a search passes over are, unless a search cannot do
/// without posing them, as when that last moved more than the hit boxes. Its other colliders are handed over as usual.
/// For a caller to whom the hits of `past` matter only once it knows what lies beyond them, and who can ask again then.
template <class Visit>
void RaycastNearestPast(const GameObject& past, Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                        float firstReach, Visit&& visit) {
    using Visitor = std::remove_reference_t<Visit>;
    const auto call = [](void* visitor, const RaycastHit& hit) { return (*static_cast<Visitor*>(visitor))(hit); };
    RaycastNearest(origin, direction, maxDistance, mask, firstReach, call,
                   const_cast<void*>(static_cast<const void*>(&visit)), &past);
}
void RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, float firstReach,
                    bool (*visit)(void*, const RaycastHit&), void* visitor, const GameObject* past = nullptr);
std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      LayerMask mask = kAllLayers);

/// Every collider that the sphere touches, hit boxes and controllers alike.
std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers);
bool CheckSphere(Vector3 center, float radius, LayerMask mask = kAllLayers);

Vector3 Gravity();
/// The layers that meet this one. Content sets the matrix in "Settings/Physics"; without it, all layers meet.
LayerMask CollisionMask(int layer);

/// Switched off, bodies move only when Simulate is called.
void SetAutoSimulation(bool automatic);
/// One step of the bodies, with its collision and trigger callbacks.
void Simulate(float seconds);

}  // namespace Torvane::Engine::Physics
