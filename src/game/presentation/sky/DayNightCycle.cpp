/*
 * Runs a clock through a day and a night and paints the scene from it every frame. Update advances
 * the time, Recalc turns it into a fraction of the cycle, LightScene sets lights, sky and ambient
 * from the curves of the current half, and ApplyWeather eases rain, fog and clouds towards the
 * weather's targets. LightScene has to run first, because the dimming for rain multiplies values
 * it has just written. Without a sun, a moon and a cloud material the clock still runs, but
 * nothing is drawn from it.
 */
#include "game/presentation/sky/DayNightCycle.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Skybox.h"
#include "game/presentation/sky/RainEffect.h"

namespace Torvane {
namespace {

constexpr float kLightYaw = 170;
constexpr float kLeastTimeJump = 5;
// The share of the remaining gap closed in a second. Frames of 0.02 s each close 0.002 of it, so
// about 63% is gone after ten seconds.
constexpr float kSettleRate = 0.1f;
constexpr float kRainDimming = 0.7f;

/// A key of a smooth curve, which it enters level and leaves at `slope`.
struct Key {
    float time, value;
    float slope = 0;
};

// Needs at least two keys in ascending time. The cubic is level at both ends, and the last term
// adds the starting slope while being 0 at either key. For kDay's light intensity at 0.075, t is
// 0.5: 0.9 from the cubic plus 1 * 0.15 * 0.5 * 0.25 gives 0.91875.
float Evaluate(const std::vector<Key>& keys, float time) {
    // The search leaves out the first and the last key, so `next` has a key before it and is
    // itself a real key, even at time 1.
    const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end() - 1, time, {}, &Key::time);
    const Key &from = *(next - 1), &to = *next;
    const float t = InverseLerp(from.time, to.time, time);
    return Lerp(from.value, to.value, t * t * (3 - 2 * t)) + from.slope * (to.time - from.time) * t * (1 - t) * (1 - t);
}

/// How the day, or the night, looks from its beginning at 0 to its end at 1.
struct HalfDay {
    Engine::Gradient lightColor, ambientColor;
    std::vector<Key> lightIntensity, atmosphereThickness, ambientIntensity;
};

constexpr Color Grey(float level) { return {level, level, level}; }

// Each curve starts where its counterpart in kNight ends and ends where that one starts:
// atmosphere thickness, for one, is 1.5 at dusk and 0.6 at dawn in both. Change such a pair
// together, or the sky jumps when the halves swap.
const HalfDay kDay{
    {{{0, {1, 0.8f, 0.7f}},
      {0.15f, {1, 1, 0.9f}},
      {0.75f, Grey(1)},
      {0.85f, Grey(1)},
      {0.9f, {1, 0.8f, 0.6f}},
      {0.97f, {1, 0.8f, 0.6f}},
      {1, {0.8f, 0.6f, 0.4f}}}},
    {{{0, Grey(0.57f)},
      {0.15f, Grey(168 / 255.0f)},
      {0.5f, Grey(212 / 255.0f)},
      {0.85f, Grey(168 / 255.0f)},
      {1, Grey(0.57f)}}},
    {{0, 0.8f, 1}, {0.15f, 1}, {0.85f, 1}, {1, 0.8f}},
    {{0, 0.6f}, {0.15f, 0.8f}, {0.5f, 1}, {0.85f, 1}, {1, 1.5f}},
    {{0, 0.4f, 1}, {0.15f, 1}, {0.85f, 1}, {1, 0.8f}},
};

const HalfDay kNight{
    {{{0, {0.8f, 0.6f, 0.4f}}, {0.15f, Grey(0.2f)}, {0.85f, Grey(0.2f)}, {1, {1, 0.8f, 0.7f}}}},
    {{{0, Grey(0.57f)}, {0.15f, {0.33f, 0.35f, 0.57f}}, {0.85f, {0.33f, 0.35f, 0.57f}}, {1, Grey(0.57f)}}},
    {{0, 0.8f, 1}, {0.15f, 0.5f}, {0.9f, 0.5f}, {1, 0.8f}},
    {{0, 1.5f}, {0.1f, 0.15f}, {0.25f, 0.11f}, {0.85f, 0.11f}, {1, 0.6f}},
    {{0, 0.8f, -1}, {0.15f, 0.2f}, {0.85f, 0.2f}, {1, 0.4f}},
};

struct WeatherLook {
    // Targets, not present values; `cloudRate` is the share of the gap closed in a second, so rain
    // clouds gather at half the pace of the others. The rows below are indexed by the enum's value
    // and must keep its order.
    float rain, clouds, cloudRate;
};

/// By WeatherType.
constexpr WeatherLook kWeatherLooks[] = {{0, 0, kSettleRate}, {0, 0.8f, kSettleRate}, {0.5f, 1.2f, 0.05f}};

Color Dimmed(Color color) { return Lerp(Engine::kClear, color, kRainDimming); }

// One colour for clouds, ground and fog, so that the horizon shows no seam. The fog's is a global
// render setting.
void TintAir(Engine::Skybox& sky, Color color) {
    sky.cloudColor = sky.groundColor = Engine::Graphics::Current().settings.fogColor = color;
}

}  // namespace

// The eased alphas, `isDay` and `timePercent` are left out: the former build up from 0, the latter
// are worked out in Update.
void DayNightCycle::Describe(Fields<DayNightCycle>& fields) {
    fields("sunLight", &DayNightCycle::sunLight);
    fields("moonLight", &DayNightCycle::moonLight);
    fields("cloudMaterial", &DayNightCycle::cloudMaterial);
    fields("rainEffect", &DayNightCycle::rainEffect);
    fields("dayDuration", &DayNightCycle::dayDuration);
    fields("weatherType", &DayNightCycle::weatherType);
    fields("time", &DayNightCycle::time);
}

void DayNightCycle::Awake() {
    if (!IsComplete()) return;
    Engine::RenderSettings& settings = Engine::Graphics::Current().settings;
    settings.fog = true;
    settings.fogDensity = FogDensityOf(WeatherType::CLEAR).value_or(0);
    settings.ambientMode = Engine::AmbientMode::Flat;
    cloudMaterial->sun = sunLight;
}

void DayNightCycle::Update() {
    time += Time::Delta();
    Recalc();
    // Exactly 0.5 still counts as day, where LightScene reads the day's curves at their very end.
    isDay = timePercent <= 0.5f;
    if (IsComplete()) {
        LightScene();
        ApplyWeather();
    }
    // Recalc has already wrapped the time for this frame, so only the small remainder is dropped:
    // at a duration of 120, a time of 120.01 is drawn as 0.01 and then restarts from 0.
    if (time >= dayDuration) time = 0;
}

// From 60, a call with 64 changes nothing and one with 66 is taken as it is. `timePercent` and
// `isDay` follow at the next Update or Recalc.
void DayNightCycle::SetWorldTime(float worldTime) {
    if (std::abs(time - worldTime) > kLeastTimeJump) time = worldTime;
}

// A duration of 0 gives 0 instead of a division by zero.
void DayNightCycle::Recalc() { timePercent = dayDuration > 0 ? Repeat(time, dayDuration) / dayDuration : 0; }

// Load reads the same two values in the same order and widths.
void DayNightCycle::Save(ByteWriter& writer) {
    writer.WriteHalf(time);
    writer.WriteU8(static_cast<std::uint8_t>(weatherType));
}

void DayNightCycle::Load(ByteReader& reader) {
    const float savedTime = reader.ReadHalf();
    const auto savedWeather = static_cast<WeatherType>(reader.ReadU8());
    // The check stands before both assignments, so neither value is taken over ahead of it.
    if (reader.Failed()) Engine::Fail("the sky's record ends early");
    SetWorldTime(savedTime);
    weatherType = savedWeather;
}

void DayNightCycle::LightScene() {
    sunLight->SetEnabled(isDay);
    moonLight->SetEnabled(!isDay);
    // The pitch is 0 at the start of the day, 90 at a quarter of the cycle and 180 at its half.
    sunLight->GetTransform().SetLocalEulerAngles({timePercent * 360, kLightYaw, 0});
    // Half a turn apart from the sun, so the moon repeats the sun's arc by night: at 0.75 it gets
    // 450 degrees, which is 90.
    if (!isDay) moonLight->GetTransform().SetLocalEulerAngles({timePercent * 360 + 180, kLightYaw, 0});

    const HalfDay& half = isDay ? kDay : kNight;
    // Stretches the current half to 0..1: a `timePercent` of 0.25 is the middle of the day, and
    // 0.75 the middle of the night.
    const float progress = 2 * (isDay ? timePercent : timePercent - 0.5f);
    Engine::Light& light = isDay ? *sunLight : *moonLight;
    light.color = half.lightColor.Evaluate(progress);
    light.intensity = Evaluate(half.lightIntensity, progress);

    cloudMaterial->sun = light;
    cloudMaterial->atmosphereThickness = Evaluate(half.atmosphereThickness, progress);
    TintAir(*cloudMaterial, light.color);
    Engine::RenderSettings& settings = Engine::Graphics::Current().settings;
    settings.ambientIntensity = Evaluate(half.ambientIntensity, progress);
    settings.ambientColor = half.ambientColor.Evaluate(progress);
}

void DayNightCycle::ApplyWeather() {
    const std::optional<float> fogDensity = FogDensityOf(weatherType);
    // Must come before the table lookup, since a weather that names no density would index past
    // the three rows. Everything eased then keeps its value.
    if (!fogDensity) return;
    const WeatherLook& look = kWeatherLooks[static_cast<int>(weatherType)];
    rainAlpha = Lerp(rainAlpha, look.rain, Time::Delta() * kSettleRate);
    fogAlpha = Lerp(fogAlpha, *fogDensity, Time::Delta() * kSettleRate);
    cloudAlpha = Lerp(cloudAlpha, look.clouds, Time::Delta() * look.cloudRate);

    Engine::RenderSettings& settings = Engine::Graphics::Current().settings;
    settings.fogDensity = fogAlpha;
    cloudMaterial->cloudAlpha = cloudAlpha;
    if (rainEffect) rainEffect->intensity = rainAlpha;
    // Rain, fog and clouds ease in, but the dimming below is applied in full from the first rainy
    // frame. It does not pile up, as LightScene sets these values anew each frame.
    if (weatherType != WeatherType::RAIN) return;

    // The light that is up: the other is not set anew each frame, so dimming it would fade it to black.
    Engine::Light& light = isDay ? *sunLight : *moonLight;
    light.color = Dimmed(light.color);
    light.intensity *= kRainDimming;
    // LightScene has tinted the air with the undimmed colour, so it is done again.
    TintAir(*cloudMaterial, light.color);
    settings.ambientIntensity *= kRainDimming;
    settings.ambientColor = Dimmed(settings.ambientColor);
}

}  // namespace Torvane
