/*
 * Enters the group in the current collision world while it is enabled, and marks it stale there
 * when its transform changes.
 */
#include "engine/physics/ColliderGroup.h"

#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {

void ColliderGroup::Describe(Fields<ColliderGroup>& fields) {
    fields("center", &ColliderGroup::center);
    fields("radius", &ColliderGroup::radius);
}

ColliderGroup::ColliderGroup() = default;

ColliderGroup::~ColliderGroup() = default;

void ColliderGroup::OnEnable() {
    CollisionWorld::Current().Add(*this);
    // Watched only once added, because OnTransformChanged uses the proxy without a null check.
    WatchTransform(true);
}

void ColliderGroup::OnDisable() {
    WatchTransform(false);
    if (proxy) proxy->world.Remove(*this);
}

void ColliderGroup::OnTransformChanged() { proxy->world.MarkStale(*proxy); }

}  // namespace Torvane::Engine
