#pragma once

#include <cstdint>

#include "engine/graphics/Frustum.h"

namespace Torvane::Engine {

/// One way of looking at the scene: a camera's for one frame, or the sun's for its shadows.
struct View {
    /// `fieldOfView` is vertical, in degrees; `size` is the picture's, in pixels.
    static View Perspective(Vector3 position, Quaternion rotation, float fieldOfView, Vector2 size, float nearClip,
                            float farClip);
    /// Looks along `direction` at the surroundings of what `camera` sees. It moves by whole texels of a map of
    /// `resolution`, so that the edges of shadows do not crawl, and judges detail as the camera does.
    static View Shadow(const View& camera, Vector3 direction, float radius, int resolution);

    /// How many pixels a length covers at the nearest point of `box`.
    float PixelsPerUnit(const Bounds& box) const;

    Vector3 position{};
    Vector3 right = kRight, up = kUp, forward = kForward;
    Matrix4 viewProjection{1};
    Frustum frustum;
    Vector2 size{};
    float focalLength = 1;  ///< Pixels that one unit covers at a distance of one.
    std::uint32_t layerMask = ~0u;
};

}  // namespace Torvane::Engine
