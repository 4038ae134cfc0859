#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

class Texture;
struct View;

/// Looks along its object's forward axis. Screen positions are window pixels from the top left corner.
class Camera final : public Component {
public:
    static void Describe(Fields<Camera>& fields);
    /// The one that the window shows: of those enabled and not off-screen, the last to be enabled. May be empty.
    static Ref<Camera> Main();

    void OnEnable() override;
    void OnDisable() override;

    /// x and y on the screen, and in z the distance ahead, which is negative behind the camera.
    Vector3 WorldToScreen(Vector3 point) const;
    View GetView(Vector2 size) const;
    /// Draws what it sees now, without the interface. Throws when there is no window to draw with.
    Texture RenderToTexture(int width, int height) const;

    float fieldOfView = 60;  ///< Vertical, in degrees.
    float nearClip = 0.05f;
    float farClip = 1500;
    LayerMask hiddenLayers;
    Color background{0.07f, 0.08f, 0.1f};  ///< Shows where there is no sky.
    bool showSky = true;
    bool offScreen = false;  ///< Only for RenderToTexture.
};

}  // namespace Torvane::Engine
