/*
 * Registers a box's fields and builds its shape in world space, with rotation in the axes and
 * scale in the half extents: size 2 at scale -3 gives abs(-6) * 0.5 = 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/geometry/Shape.h"

namespace Torvane::Engine {

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields("center", &BoxCollider::center);
    fields("size", &BoxCollider::size);
}

void BoxCollider::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    const Transform& transform = GetTransform();
    shapes.push_back({Geometry::Box{transform.TransformPoint(center),
                                    {transform.Right(), transform.Up(), transform.Forward()},
                                    glm::abs(size * transform.Scale()) * 0.5f}});
}

}  // namespace Torvane::Engine
