#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/RaycastHit.h"

/// Questions to the current runtime's one physics world. Main thread only.
///
/// Queries hit triggers as well as solid colliders, and see every transform as it is now. A ray skips a collider that
/// contains its origin and the back of a mesh. Where it passes through a character controller and a trigger under the
/// same root, a hit box, it reports only the hit box. Directions need not be of unit length; a zero one hits nothing.
namespace Torvane::Engine::Physics {

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                  LayerMask mask = kAllLayers);
std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, LayerMask mask = kAllLayers);
/// Only solid colliders without a body or a controller: what can be stood on.
std::optional<RaycastHit> RaycastScenery(Vector3 origin, Vector3 direction, float maxDistance,
                                         LayerMask mask = kAllLayers);

/// One hit for each collider, nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                   LayerMask mask = kAllLayers);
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
