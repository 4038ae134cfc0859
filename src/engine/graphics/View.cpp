/*
 * Turns a camera's place and lens, or the sun's direction, into a matrix and the frustum taken
 * from it. A shadow view starts as a copy of the camera's, so that one has to be built first.
 */
#include "engine/graphics/View.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Torvane::Engine {
namespace {

/// How far towards the sun, and away from it, things still cast and take shadows.
constexpr float kShadowDepth = 150;
/// The share of the shadow map's radius by which its centre lies ahead of the camera.
constexpr float kShadowLead = 0.6f;

Matrix4 WorldToView(Vector3 position, Quaternion rotation) {
    const Quaternion inverse = Inverse(rotation);
    // To undo the camera's own placing, its position is negated and then turned into its axes.
    return Compose(inverse * -position, inverse, kOne);
}

}  // namespace

View View::Perspective(Vector3 position, Quaternion rotation, float fieldOfView, Vector2 size, float nearClip,
                       float farClip) {
    const float radians = Clamp(fieldOfView, 1, 179) * kDegToRad;
    View view{position, rotation * kRight, rotation * kUp, rotation * kForward};
    view.viewProjection =
        glm::perspectiveLH_NO(radians, size.x / size.y, nearClip, farClip) * WorldToView(position, rotation);
    view.frustum = Frustum(view.viewProjection);
    view.size = size;
    // A picture 1080 pixels high, seen at 90 degrees, gives 540 / tan(45°) = 540.
    view.focalLength = size.y * 0.5f / std::tan(radians * 0.5f);
    return view;
}

View View::Shadow(const View& camera, Vector3 direction, float radius, int resolution) {
    const Quaternion rotation = LookRotation(direction, kForward);
    const float texel = 2 * radius / static_cast<float>(resolution);
    const Vector3 center = Inverse(rotation) * (camera.position + camera.forward * radius * kShadowLead);

    View view = camera;
    // With a radius of 64 and 1024 texels a texel is 0.125, so a centre at 3.3 drops to 26 texels,
    // or 3.25.
    view.viewProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, -kShadowDepth, kShadowDepth) *
                          WorldToView(rotation * (glm::floor(center / texel) * texel), rotation);
    view.frustum = Frustum(view.viewProjection);
    return view;
}

float View::PixelsPerUnit(const Bounds& box) const {
    constexpr float kNearest = 0.01f;
    // Inside the box the distance is 0, and the lower limit stops the result at 100 times the
    // focal length.
    return focalLength / std::max(Distance(position, glm::clamp(position, box.min, box.max)), kNearest);
}

}  // namespace Torvane::Engine
