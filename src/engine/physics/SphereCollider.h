#pragma once

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

/// Stays round: it takes the largest of its transform's scales.
class SphereCollider final : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vector3 center = kZero) : center(center), radius(radius) {}

private:
    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;

    Vector3 center{};
    float radius = 0.5f;
};

}  // namespace Torvane::Engine
