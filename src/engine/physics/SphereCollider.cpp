/*
 * Hands a sphere to the collision code as a capsule whose two ends coincide.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/geometry/Shape.h"

namespace Torvane::Engine {

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Inherit<Collider>();
    fields("center", &SphereCollider::center);
    fields("radius", &SphereCollider::radius);
}

void SphereCollider::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    const Vector3 point = GetTransform().TransformPoint(center);
    // A mirrored transform has negative scales: with (-3, 1, 2), a radius of 0.5 becomes 1.5.
    const Vector3 scale = glm::abs(GetTransform().Scale());
    shapes.push_back({Geometry::Capsule{point, point, radius * std::max({scale.x, scale.y, scale.z})}});
}

}  // namespace Torvane::Engine
