#include "engine/graphics/gl/FrameUniforms.h"

#include <numbers>

namespace Torvane::Engine::Gl {
namespace {

/// Seconds after which every scrolling pattern is back where it began; wrapping there keeps the shaders precise.
constexpr double kScrollPeriod = 10'000;
constexpr float kAmbientExposure = 1.15f;
/// Added to any ambient light, so that a night can be played in.
constexpr Vector3 kStarlight{0.075f, 0.095f, 0.15f};
/// The ambient intensity from which all of it is added.
constexpr float kStarlightIntensity = 0.4f;
/// What the ground sends back up of the light that it gets.
constexpr Vector3 kGroundBounce{0.66f, 0.57f, 0.46f};
constexpr Vector3 kLuminance{0.2126f, 0.7152f, 0.0722f};
constexpr float kZenithShare = 0.22f;

/// Shade is lit by the whole sky, not by the horizon alone, which at dusk would turn it brown.
Vector3 TintedBy(Vector3 zenith, Vector3 ambient) {
    const float brightness = Dot(ambient, kLuminance) / std::max(Dot(zenith, kLuminance), 1e-4f);
    return Lerp(ambient, zenith * brightness, kZenithShare * Clamp01(2 * ambient.r / std::max(ambient.b, 1e-4f) - 1));
}

/// The shaders' Display, for colours that are the same all over a frame.
Vector3 Displayed(Vector3 light, bool toneMapped) {
    const Vector3 film = light * (1.35f * light + 0.22f) / (light * (1.3f * light + 0.62f) + 0.3f);
    const Vector3 mapped = glm::min(toneMapped ? film : light, 1.0f);
    return 1.138f * glm::sqrt(mapped) - 0.138f * mapped;
}

}  // namespace

FrameUniforms::FrameUniforms(const SceneFrame& frame) {
    const RenderQueue& queue = frame.queue;
    const RenderSettings& settings = frame.settings;
    const Vector3 position = queue.GetView().position;
    viewProjection = queue.GetView().viewProjection;
    if (frame.shadows) shadowMatrix = frame.shadows->GetView().viewProjection;
    eye = {position, static_cast<float>(std::fmod(frame.time, kScrollPeriod))};
    toSun = {queue.sun.toSun, 2 * frame.quality.shadowRadius / static_cast<float>(frame.quality.shadowResolution)};
    sunColor = {queue.sun.color, 0};

    const Vector3 ambient = glm::max(LinearRgb(settings.ambientColor) * (settings.ambientIntensity * kAmbientExposure),
                                     kStarlight * Clamp01(settings.ambientIntensity / kStarlightIntensity));
    ambientAbove = {
        queue.sky && settings.ambientMode == AmbientMode::Sky ? TintedBy(queue.sky->zenith, ambient) : ambient, 0};
    ambientBelow = {settings.ambientMode == AmbientMode::Flat ? ambient : kGroundBounce * Dot(ambient, kLuminance), 0};

    const float density = settings.FogDensityFrom(position);
    fog = {LinearRgb(settings.fogColor) * kSkyExposure, -density * density * std::numbers::log2e_v<float>};
    zenith = {queue.sky ? queue.sky->zenith * kSkyExposure : ambient, frame.options.hdr ? 1 : 0};
    fogShown = {Displayed(Vector3(fog), frame.options.hdr), 0};

    for (std::size_t i = 0; i < queue.PointLights().size(); ++i) {
        const RenderQueue::PointLight& light = queue.PointLights()[i];
        lightPosition[i] = {light.position - position, 1 / (light.range * light.range)};
        lightColor[i] = {light.color, 0};
    }
}

}  // namespace Torvane::Engine::Gl
