/*
 * Keeps the enabled cameras in a list owned by the runtime and turns a camera's settings into a
 * View. OnEnable appends and OnDisable erases, so the list's order tells Main which camera came
 * last. WorldToScreen projects through the same GetView that drawing uses, so the two agree.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/View.h"

namespace Torvane::Engine {
namespace {

/// The enabled cameras, in the order of their enabling.
struct Cameras {
    std::vector<Ref<Camera>> list;
};

std::vector<Ref<Camera>>& EnabledCameras() { return Runtime::Current().Service<Cameras>().list; }

}  // namespace

void Camera::Describe(Fields<Camera>& fields) {
    fields("fieldOfView", &Camera::fieldOfView);
    fields("nearClip", &Camera::nearClip);
    fields("farClip", &Camera::farClip);
    fields("hiddenLayers", &Camera::hiddenLayers);
    fields("background", &Camera::background);
    fields("showSky", &Camera::showSky);
    fields("offScreen", &Camera::offScreen);
}

Ref<Camera> Camera::Main() {
    const auto& cameras = EnabledCameras();
    // Searches from the back: if A, B and then an off-screen C were enabled, B is found.
    const auto found = std::find_if(cameras.rbegin(), cameras.rend(), [](auto& camera) { return !camera->offScreen; });
    return found == cameras.rend() ? nullptr : *found;
}

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Vector3 Camera::WorldToScreen(Vector3 point) const {
    constexpr float kLeastDepth = 1e-5f;
    const View view = GetView(Graphics::Current().ScreenSize());
    const Vector3 local = GetTransform().InverseTransformDirection(point - view.position);
    // A depth near zero is replaced to avoid dividing by it. With a focal length of 500 and a
    // screen of 800 by 600, local (1, 1, 5) has scale 100 and lands at (500, 200); y is negated
    // because pixels count downwards.
    const float scale = view.focalLength / (std::abs(local.z) < kLeastDepth ? kLeastDepth : local.z);
    return {view.size / 2.0f + Vector2(local.x, -local.y) * scale, local.z};
}

View Camera::GetView(Vector2 size) const {
    const Transform& transform = GetTransform();
    View view = View::Perspective(transform.Position(), transform.Rotation(), fieldOfView, size, nearClip, farClip);
    // The view's mask lists the layers to show, hence the inversion.
    view.layerMask = ~hiddenLayers.bits;
    return view;
}

Texture Camera::RenderToTexture(int width, int height) const {
    return Graphics::Current().Render(*this, width, height);
}

}  // namespace Torvane::Engine
