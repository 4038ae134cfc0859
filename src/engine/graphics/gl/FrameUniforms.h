#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine::Gl {

/// The sky is brighter than any paint, so its colours are lifted by this before the tone curve.
inline constexpr float kSkyExposure = 1.5f;

/// All that one picture of the scene is made from.
struct SceneFrame {
    const RenderQueue& queue;
    const RenderQueue* shadows = nullptr;  ///< Null without shadows.
    const RenderSettings& settings;
    const GraphicsOptions& options;
    const Quality& quality;
    Color background;
    double time = 0;
};

/// The shaders' block "Frame", where the members are explained.
struct FrameUniforms {
    explicit FrameUniforms(const SceneFrame& frame);

    Matrix4 viewProjection{1};
    Matrix4 shadowMatrix{1};
    Vector4 eye{};
    Vector4 toSun{};
    Vector4 sunColor{};
    Vector4 ambientAbove{};
    Vector4 ambientBelow{};
    Vector4 fog{};
    Vector4 zenith{};
    Vector4 fogShown{};
    Vector4 lightPosition[kMaxPointLights]{};
    Vector4 lightColor[kMaxPointLights]{};
};

}  // namespace Torvane::Engine::Gl
