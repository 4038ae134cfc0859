#pragma once

#include "engine/base/Math.h"

/// glTF is right-handed, so x is negated on the way in and on the way out, and triangles change their winding. Each of
/// these conversions is its own inverse.
namespace Torvane::Engine::GltfSpace {

inline Vector3 ConvertVector(Vector3 v) { return {-v.x, v.y, v.z}; }
/// Of a quaternion's x, y, z, w.
inline Vector4 ConvertRotation(Vector4 q) { return {q.x, -q.y, -q.z, q.w}; }

inline Matrix4 ConvertMatrix(Matrix4 matrix) {
    for (int i = 1; i < 4; ++i) {
        matrix[0][i] = -matrix[0][i];
        matrix[i][0] = -matrix[i][0];
    }
    return matrix;
}

}  // namespace Torvane::Engine::GltfSpace
