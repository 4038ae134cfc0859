#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace Torvane::Engine {

template <class T>
class Fields;

inline Vector3 LinearRgb(Color color) {
    const Color linear = color.Linear();
    return {linear.r, linear.g, linear.b};
}

enum class AmbientMode {
    Sky,   ///< Cool from above and warm from the ground.
    Flat,  ///< The same from every side.
};

/// The light and air that all loaded scenes share. A sky sets them when it appears; the game may then overrule it.
struct RenderSettings {
    AmbientMode ambientMode = AmbientMode::Sky;
    Color ambientColor{0.64f, 0.69f, 0.75f};
    float ambientIntensity = 1.4f;
    bool fog = false;
    Color fogColor{0.78f, 0.86f, 0.93f};
    float fogDensity = 0.0025f;  ///< Of light that has come a distance d, exp(-(density * d)^2) is left.

    /// Fog lies low, so it thins as the eye climbs: the land can be seen from an aircraft.
    float FogDensityFrom(Vector3 eye) const {
        return fog ? fogDensity * Lerp(1, 0.36f, InverseLerp(25, 130, eye.y)) : 0;
    }
};

/// A sky at one moment. Colours are linear light.
struct SkyLook {
    Vector3 zenith{};
    Vector3 horizon{};
    Vector3 toDisc = kUp;  ///< Towards the sun or the moon.
    Vector3 discColor{};
    Vector3 cloudLit{};
    Vector3 cloudShade{};
    float cloudCover = 0;  ///< 0..1.
    float stars = 0;       ///< 0..1.
    float darkness = 0;    ///< 0 in daylight, 1 at night: how far the lights that shine only at night are on.
};

/// A tint that closes in from the edges of the screen.
struct Vignette {
    static void Describe(Fields<Vignette>& fields);

    Color color = kBlack;
    float intensity = 0;  ///< 0..1; 0 costs nothing.
    float smoothness = 0.2f;
};

}  // namespace Torvane::Engine
