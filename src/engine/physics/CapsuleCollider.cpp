/*
 * Turns a capsule's local centre, radius, height and axis into a scaled segment with a radius,
 * which is then moved to the transform's position.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/geometry/Shape.h"

namespace Torvane::Engine {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields("center", &CapsuleCollider::center);
    fields("radius", &CapsuleCollider::radius);
    fields("height", &CapsuleCollider::height);
    fields("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetShape(Vector3 newCenter, float newRadius, float newHeight) {
    if (center == newCenter && radius == newRadius && height == newHeight) return;
    center = newCenter;
    radius = newRadius;
    height = newHeight;
    OnShapeChanged();
}

Geometry::Capsule CapsuleCollider::Turned(Quaternion rotation) const {
    // The remainder keeps any stored value a valid index: 4 becomes 1.
    const int along = direction % 3;
    const Vector3 scale = GetTransform().Scale();
    // The larger cross scale wins, so the capsule stays round: radius 0.5 at scale (1, 1, 3) along
    // y gives 1.5.
    const float girth = radius * std::max(std::abs(scale[(along + 1) % 3]), std::abs(scale[(along + 2) % 3]));
    Vector3 halfAxis = kZero;
    // Height includes the caps: 2 / 2 - 0.5 leaves 0.5 each way. A girth of 1.5 would leave -0.5,
    // which becomes 0, a sphere.
    halfAxis[along] = std::max(height * std::abs(scale[along]) / 2 - girth, 0.0f);
    return {rotation * (center * scale - halfAxis), rotation * (center * scale + halfAxis), girth};
}

void CapsuleCollider::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    shapes.push_back({Turned(GetTransform().Rotation()).Moved(GetTransform().Position())});
}

}  // namespace Torvane::Engine
