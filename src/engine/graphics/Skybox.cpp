/*
 * Fills the queue's sky from its own fields at each Submit, with no state kept between frames. The
 * sun, if there is one, is only read, for its direction, colour and intensity.
 */
#include "engine/graphics/Skybox.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {
namespace {

/// The zenith by the atmosphere's thickness.
const Gradient kZenith{{{0.1f, {0.03f, 0.06f, 0.16f}},
                        {0.6f, {0.22f, 0.38f, 0.68f}},
                        {1, {0.25f, 0.52f, 0.86f}},
                        {1.5f, {0.42f, 0.34f, 0.5f}}}};
// The range for the stars runs downwards from here to 0, so a thickness of 0.25 gives stars of
// 0.5.
constexpr float kStarsBelowThickness = 0.5f;
constexpr float kClosedCloudAlpha = 1.2f;
constexpr float kCloudShade = 0.5f;

}  // namespace

void Skybox::Describe(Fields<Skybox>& fields) {
    fields("sun", &Skybox::sun);
    fields("atmosphereThickness", &Skybox::atmosphereThickness);
    fields("groundColor", &Skybox::groundColor);
    fields("cloudColor", &Skybox::cloudColor);
    fields("cloudAlpha", &Skybox::cloudAlpha);
}

void Skybox::Submit(RenderQueue& queue) {
    // Without a sun the disc stands overhead in black, which keeps the direction valid and adds no
    // light. A cloudAlpha of 0.6 becomes a cover of 0.5, and anything from 1.2 up is fully closed.
    queue.sky = SkyLook{.zenith = LinearRgb(kZenith.Evaluate(atmosphereThickness)),
                        .horizon = LinearRgb(groundColor),
                        .toDisc = sun ? -sun->GetTransform().Forward() : kUp,
                        .discColor = sun ? LinearRgb(sun->color) * sun->intensity : kZero,
                        .cloudLit = LinearRgb(cloudColor),
                        .cloudShade = LinearRgb(cloudColor) * kCloudShade,
                        .cloudCover = Clamp01(cloudAlpha / kClosedCloudAlpha),
                        .stars = InverseLerp(kStarsBelowThickness, 0, atmosphereThickness)};
}

}  // namespace Torvane::Engine
