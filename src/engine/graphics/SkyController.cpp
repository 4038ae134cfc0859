/*
 * Blends a table of moods into one set of sky colours for the present time and passes it on three
 * ways: SetSkyTime to the steered light, LightScene to the render settings and Submit to the
 * queue's sky. Each of them works the mood out afresh from skyTime and the fog density in the
 * current settings, so there is no cached mood to keep in step. SetSkyTime leaves the ambient
 * light and the fog's colour alone, so code that moves the time calls LightScene as well to bring
 * them along.
 */
#include "engine/graphics/SkyController.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderQueue.h"

namespace Torvane::Engine {
namespace {

// Takes 0xRRGGBB. For 0x0B1430 the shift by 16 leaves 0x0B, which is 11 / 255 or about 0.043 of
// red.
constexpr Color Rgb(int hex) {
    const auto channel = [hex](int shift) { return static_cast<float>(hex >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0)};
}

// One key of the table, or a blend of two. Its colours stay as written in the table until Submit
// makes them linear.
struct Mood {
    float time = 0;
    Color zenith, horizon, light, cloudLit, cloudShade;
    float intensity = 0;
    float stars = 0;
};

// Two keys of the same look hold the sky still between them, as Night(0) and Night(0.11) do for
// the small hours.
constexpr Mood Night(float time) {
    return {time, Rgb(0x0B1430), Rgb(0x26385A), Rgb(0x9DB8F0), Rgb(0x3A4868), Rgb(0x1C2640), 0.26f, 1};
}
constexpr Mood Day(float time) {
    return {time, Rgb(0x3F84DC), Rgb(0xBAD8F2), Rgb(0xFFF1DA), Rgb(0xFFFFFF), Rgb(0xB4C6DE), 1, 0};
}

/// The light is out at sunrise and sunset, where it jumps between the sun and the moon.
constexpr Mood kMoods[] = {
    Night(0),
    Night(0.11f),
    {SkyController::kSunrise, Rgb(0x2C3F78), Rgb(0xD09484), Rgb(0xFF8A4C), Rgb(0xF0A48C), Rgb(0x5C5478), 0, 0.2f},
    {0.185f, Rgb(0x3E68B0), Rgb(0xF0C4A0), Rgb(0xFFB878), Rgb(0xFFDCB8), Rgb(0x9890AC), 0.8f, 0},
    Day(0.26f),
    Day(0.6f),
    {0.68f, Rgb(0x4068B0), Rgb(0xF4C498), Rgb(0xFFB46C), Rgb(0xFFD8A8), Rgb(0x9C8CA4), 0.85f, 0},
    {SkyController::kSunset, Rgb(0x303C78), Rgb(0xE08C68), Rgb(0xFF7438), Rgb(0xF89870), Rgb(0x604C70), 0, 0.2f},
    Night(0.76f),
    Night(1),
};

/// The fog densities between which the sky clouds over.
constexpr float kClearDensity = 0.003f;
constexpr float kOvercastDensity = 0.008f;

// Reads the density from the scene's settings, not from a controller's field, so fog that changes
// later clouds the sky too. A density of 0.0055 is halfway and gives 0.5.
float Overcast() { return InverseLerp(kClearDensity, kOvercastDensity, Graphics::Current().settings.fogDensity); }

// The weights add up to 1, so white turns into a grey of just `brightness`, leaning slightly to
// blue.
Color Dulled(Color color, float amount, float brightness) {
    const float grey = (0.3f * color.r + 0.55f * color.g + 0.15f * color.b) * brightness;
    return Lerp(color, Color{grey * 0.95f, grey, grey * 1.06f}, amount);
}

Mood MoodAt(float time, float overcast) {
    // The search leaves out the last key, so `next` is a real key even at time 1, and the first
    // key's time of 0 keeps `next - 1` inside the table. This needs the keys in rising order and a
    // time of 0..1. A time of 0.64 lies between 0.6 and 0.68, so t is 0.5.
    const auto next = std::ranges::upper_bound(std::begin(kMoods), std::end(kMoods) - 1, time, {}, &Mood::time);
    const Mood &from = *(next - 1), &to = *next;
    const float t = InverseLerp(from.time, to.time, time);
    const float grey = overcast * 0.85f;
    return {time,
            Dulled(Lerp(from.zenith, to.zenith, t), grey, 1.15f),
            Dulled(Lerp(from.horizon, to.horizon, t), grey, 0.88f),
            Dulled(Lerp(from.light, to.light, t), grey, 1),
            Dulled(Lerp(from.cloudLit, to.cloudLit, t), grey, 0.72f),
            Dulled(Lerp(from.cloudShade, to.cloudShade, t), grey, 0.66f),
            Lerp(from.intensity, to.intensity, t) * Lerp(1, 0.5f, overcast),
            Lerp(from.stars, to.stars, t) * (1 - overcast)};
}

/// Lamps come on while the daylight fades, and are fully on before the sun is down.
float Darkness(float daylight) { return 1 - InverseLerp(0.15f, 0.6f, daylight); }

}  // namespace

void SkyController::Describe(Fields<SkyController>& fields) {
    fields("skyTime", &SkyController::skyTime);
    fields("sunLight", &SkyController::sunLight);
    fields("cloudCover", &SkyController::cloudCover);
    fields("noonHeight", &SkyController::noonHeight);
    fields("noonBearing", &SkyController::noonBearing);
    fields("fogDensity", &SkyController::fogDensity);
}

void SkyController::OnEnable() {
    Drawable::OnEnable();
    // Replaces all the settings, so those not named here return to their defaults. It has to come
    // before the two calls below, whose moods depend on this density.
    Graphics::Current().settings = {.fog = true, .fogDensity = fogDensity};
    SetSkyTime(skyTime);
    LightScene();
}

void SkyController::OnDisable() {
    Drawable::OnDisable();
    // Its night or its fog must not linger in a scene that has no sky.
    Graphics& graphics = Graphics::Current();
    if (graphics.FindAll<SkyController>().empty()) graphics.settings = {};
}

void SkyController::SetSkyTime(float time) {
    // A time of 1.25 becomes 0.25. NaN and infinity become 0, because they have no place among the
    // keys.
    skyTime = std::isfinite(time) ? Clamp01(Repeat(time, 1)) : 0;
    if (!sunLight) return;
    const Mood mood = MoodAt(skyTime, Overcast());
    sunLight->color = mood.light;
    sunLight->intensity = mood.intensity;
    // A light shines along its forward direction, so it faces away from the disc.
    sunLight->GetTransform().SetRotation(LookRotation(-TowardsDisc()));
}

Color SkyController::HorizonColor() const { return MoodAt(skyTime, Overcast()).horizon; }

void SkyController::LightScene() const {
    constexpr float kSkyShare = 0.8f;
    constexpr float kLeastAmbient = 0.42f;
    const Mood mood = MoodAt(skyTime, Overcast());
    RenderSettings& settings = Graphics::Current().settings;
    settings.ambientColor = Lerp(kBlack, mood.horizon, kSkyShare);
    // At sunrise and sunset the mood's intensity is 0, and this floor alone keeps the scene from
    // going black.
    settings.ambientIntensity = mood.intensity + kLeastAmbient;
    settings.fogColor = mood.horizon;
}

Vector3 SkyController::TowardsDisc() const {
    const float dayLength = kSunset - kSunrise;
    // Day and night each run from 0 to 1, though the day takes 0.55 of the cycle and the night
    // 0.45. Repeat carries the night over midnight: 0.05 - 0.71 is -0.66, which wraps to 0.34 and
    // gives a share of about 0.76.
    const float share = IsDay() ? (skyTime - kSunrise) / dayLength : Repeat(skyTime - kSunset, 1) / (1 - dayLength);
    // Before the turn, the half circle goes from -x through +z to +x. The pitch lifts its middle
    // to noonHeight and leaves both ends on the horizon, and the yaw then turns it to noonBearing.
    return Euler(-noonHeight, noonBearing, 0) * Vector3(-std::cos(share * kPi), 0, std::sin(share * kPi));
}

void SkyController::Submit(RenderQueue& queue) {
    const float overcast = Overcast();
    const Mood mood = MoodAt(skyTime, overcast);
    // By day the disc keeps its full brightness even while the light fades near the horizon. The
    // moon follows its light instead: 0.26 * 0.4 is about 0.1 on a clear night.
    const float brightness = (IsDay() ? 1 : mood.intensity * 0.4f) * (1 - overcast * 0.96f);
    // Moonlight counts as no daylight for the darkness, or a bright moon would dim the lamps.
    queue.sky = SkyLook{.zenith = LinearRgb(mood.zenith),
                        .horizon = LinearRgb(mood.horizon),
                        .toDisc = TowardsDisc(),
                        .discColor = LinearRgb(mood.light) * brightness,
                        .cloudLit = LinearRgb(mood.cloudLit),
                        .cloudShade = LinearRgb(mood.cloudShade),
                        .cloudCover = Lerp(cloudCover, 1, overcast),
                        .stars = mood.stars,
                        .darkness = Darkness(IsDay() ? mood.intensity : 0)};
}

}  // namespace Torvane::Engine
