#pragma once

#include "engine/graphics/Drawable.h"

namespace Torvane::Engine {

enum class LightType {
    Directional,  ///< Shines along its object's forward axis. Of several, the brightest counts.
    Point,
};
EnumNames<LightType> NamesOf(LightType);

class Light final : public Drawable {
public:
    static void Describe(Fields<Light>& fields);

    void OnEnable() override;
    void Advance(float seconds) override { age += seconds; }
    void Submit(RenderQueue& queue) override;

    LightType kind = LightType::Point;
    Color color = kWhite;
    float intensity = 1;     ///< 1 is the midday sun.
    float range = 10;        ///< Where a point light has faded to nothing.
    bool shadows = false;    ///< Only a directional light casts them.
    float flicker = 0;       ///< The share of the intensity that wavers, as a fire's does.
    float fadeTime = 0;      ///< Seconds in which a flash dies away; 0 for a steady light.
    bool nightOnly = false;  ///< A point light that comes on as a sky darkens, as a yard lamp does.

private:
    float age = 0;
};

}  // namespace Torvane::Engine
