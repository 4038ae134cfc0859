/*
 * Turns a light's settings into linear light for the render queue. Submit reads the age that
 * Advance adds up, and OnEnable sets it back to zero, so a light that is enabled again starts its
 * fade anew.
 */
#include "engine/graphics/Light.h"

#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {
namespace {

/// The linear light of intensity 1, chosen so that a sunlit surface shows about the colour that it was painted.
constexpr float kExposure = 1.45f;

}  // namespace

EnumNames<LightType> NamesOf(LightType) {
    return {{"Directional", LightType::Directional}, {"Point", LightType::Point}};
}

void Light::Describe(Fields<Light>& fields) {
    fields("kind", &Light::kind);
    fields("color", &Light::color);
    fields("intensity", &Light::intensity);
    fields("range", &Light::range);
    fields("shadows", &Light::shadows);
    fields("flicker", &Light::flicker);
    fields("fadeTime", &Light::fadeTime);
    fields("nightOnly", &Light::nightOnly);
}

void Light::OnEnable() {
    Drawable::OnEnable();
    age = 0;
}

void Light::Submit(RenderQueue& queue) {
    const float waver = std::sin(age * 11) * std::sin(age * 17.3f + 1);
    // With a fadeTime of 2, an age of 0.5 leaves 0.75 of the light.
    const float left = fadeTime > 0 ? Clamp01(1 - age / fadeTime) : 1;
    const Vector3 light = LinearRgb(color) * (kExposure * intensity * left * (1 + flicker * waver));
    if (kind == LightType::Point) {
        queue.AddPointLight(GetTransform().Position(), light, range, nightOnly);
    } else if (SqrLength(light) > SqrLength(queue.sun.color)) {
        // Only a brighter sun replaces the one held, so on a tie the first submitted stays.
        queue.sun = {-GetTransform().Forward(), light, shadows};
    }
}

}  // namespace Torvane::Engine
