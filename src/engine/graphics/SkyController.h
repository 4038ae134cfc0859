#pragma once

#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

class Light;

/// A sky with sun, moon, stars and clouds for any time of day. It steers one directional light, which is the sun by
/// day and the moon by night, and clouds over as the scene's fog thickens.
class SkyController final : public Drawable {
public:
    static constexpr float kSunrise = 0.16f;
    static constexpr float kSunset = 0.71f;

    static void Describe(Fields<SkyController>& fields);

    /// Also sets the ambient light and the fog to suit it.
    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

    /// 0..1 through a day and a night.
    void SetSkyTime(float time);
    float SkyTime() const { return skyTime; }
    /// Empty once a server has stripped the scene.
    Ref<Light> SunLight() const { return sunLight; }
    Color HorizonColor() const;
    /// Sets the ambient light and the fog's colour for the present sky time.
    void LightScene() const;

    float cloudCover = 0.35f;  ///< 0..1, in clear weather.
    float noonHeight = 56;     ///< Degrees above the horizon.
    float noonBearing = 215;   ///< The yaw that faces the sun at noon.
    float fogDensity = 0.0025f;

private:
    bool IsDay() const { return skyTime >= kSunrise && skyTime <= kSunset; }
    Vector3 TowardsDisc() const;

    float skyTime = 0.36f;
    Ref<Light> sunLight;
};

}  // namespace Torvane::Engine
