/*
 * Derives six planes from a view-projection matrix and tests boxes against them by centre and half
 * size.
 */
#include "engine/graphics/Frustum.h"

#include <glm/matrix.hpp>

namespace Torvane::Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside when -w <= x <= w, so w + x and w - x must not be negative; likewise y
        // and z. The planes stay unnormalized, as only the sign counts.
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    if (box.Empty()) return false;
    const Vector3 center = box.Center();
    const Vector3 reach = box.Size() * 0.5f;
    return std::ranges::all_of(planes, [&](const Vector4& plane) {
        const Vector3 normal(plane);
        return Dot(normal, center) + Dot(glm::abs(normal), reach) + plane.w >= 0;
    });
}

bool Frustum::Contains(const Bounds& box) const {
    if (box.Empty()) return false;
    const Vector3 center = box.Center();
    const Vector3 reach = box.Size() * 0.5f;
    return std::ranges::all_of(planes, [&](const Vector4& plane) {
        const Vector3 normal(plane);
        // Subtracting the reach tests the corner deepest on the outer side; Touches adds it to
        // test the innermost one.
        return Dot(normal, center) - Dot(glm::abs(normal), reach) + plane.w >= 0;
    });
}

}  // namespace Torvane::Engine
