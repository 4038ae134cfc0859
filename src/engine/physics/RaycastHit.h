/*
 * Describes where a ray met a collider, and reaches the object, transform and body through it.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

struct RaycastHit {
    GameObject& GetGameObject() const { return collider->GetGameObject(); }
    Transform& GetTransform() const { return collider->GetTransform(); }
    GameObject& Root() const { return collider->Root(); }
    Ref<Rigidbody> GetRigidbody() const { return collider->AttachedRigidbody(); }

    // Must be set before the getters above are called.
    Ref<Collider> collider;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

}  // namespace Torvane::Engine
