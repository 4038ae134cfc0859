#pragma once

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

struct ContactPoint {
    Vector3 point{};
    Vector3 normal{};  ///< Away from the other collider.
};

/// What the object of a moving body is told about one collider that it touched in a physics step.
struct Collision {
    Ref<Collider> collider;
    std::vector<ContactPoint> contacts;
};

}  // namespace Torvane::Engine
