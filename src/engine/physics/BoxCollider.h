/*
 * A box collider whose centre and size are local to its transform.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Torvane::Engine {

class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size, Vector3 center = kZero) : center(center), size(size) {}

private:
    void BuildShapes(std::vector<Geometry::Shape>& shapes) const override;

    Vector3 center{};
    // Full edge lengths, before scaling; `BuildShapes` halves them.
    Vector3 size = kOne;
};

}  // namespace Torvane::Engine
