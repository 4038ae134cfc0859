#pragma once

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

namespace Geometry {
struct Capsule;
}

class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    /// Free when nothing changes.
    void SetShape(Vector3 newCenter, float newRadius, float newHeight);

protected:
    /// Relative to the transform's position and scaled by it, with `a` at the low end of its axis.
    Geometry::Capsule Turned(Quaternion rotation) const;
    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;

private:
    Vector3 center{};
    float radius = 0.5f;
    float height = 2;            ///< From tip to tip.
    std::uint8_t direction = 1;  ///< The local axis that it lies along: 0 for x, 1 for y, 2 for z.
};

}  // namespace Torvane::Engine
