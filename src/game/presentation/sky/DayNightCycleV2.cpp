/*
 * Keeps a map's sky clock as a fraction of one day and night, and lights the scene from it when
 * there is a sky controller. Update, SetWorldTime and Load all move the clock through SetSkyTime,
 * which wraps it and refreshes `isDay`, so the two stay in step. Ambient light and fog are eased
 * over frames instead of being set outright.
 */
#include "game/presentation/sky/DayNightCycleV2.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/SkyController.h"

namespace Torvane {
namespace {

// Fractions of the cycle, both inclusive. With a duration of 120 s the day lasts from 19.2 s to
// 85.2 s.
constexpr float kDayStart = 0.16f;
constexpr float kDayEnd = 0.71f;
/// The share of the way to their targets that ambient light and fog go in a second.
constexpr float kSettleRate = 0.1f;
constexpr float kAmbientShareOfHorizon = 0.8f;

}  // namespace

void DayNightCycleV2::Describe(Fields<DayNightCycleV2>& fields) {
    fields("dayDuration", &DayNightCycleV2::dayDuration);
    fields("weatherType", &DayNightCycleV2::weatherType);
    fields("m_SkyTime", &DayNightCycleV2::m_SkyTime);
    fields("skyController", &DayNightCycleV2::skyController);
    fields("fogAlpha", &DayNightCycleV2::fogAlpha);
    fields("ambientAlpha", &DayNightCycleV2::ambientAlpha);
    fields("colorOffset", &DayNightCycleV2::colorOffset);
}

void DayNightCycleV2::Update() {
    // A duration of 0 stops the clock and avoids dividing by it; the sky is still lit.
    if (dayDuration > 0) SetSkyTime(m_SkyTime + Time::Delta() / dayDuration);
    if (skyController) LightScene(*skyController);
}

void DayNightCycleV2::SetSkyTime(float value) {
    if (!std::isfinite(value)) return;
    // Subtracting the floor wraps in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    m_SkyTime = Clamp01(value - std::floor(value));
    UpdateDayNightCycle();
}

void DayNightCycleV2::SetWorldTime(float world_time) {
    // At a duration of 120, 300 s is 2.5 cycles and gives 0.5.
    if (dayDuration > 0) SetSkyTime(world_time / dayDuration);
}

void DayNightCycleV2::UpdateDayNightCycle() {
    const bool isDayNow = m_SkyTime >= kDayStart && m_SkyTime <= kDayEnd;
    // Stores the new value before the call, so OnDayChange would already see it. As `isDay` starts
    // out false, a first refresh in daytime counts as a change.
    if (std::exchange(isDay, isDayNow) != isDayNow) OnDayChange();
}

void DayNightCycleV2::Save(ByteWriter& writer) {
    writer.WriteHalf(m_SkyTime);
    writer.WriteU8(static_cast<std::uint8_t>(weatherType));
}

void DayNightCycleV2::Load(ByteReader& reader) {
    const float time = reader.ReadHalf();
    // Applied before the weather is read, so a record that ends after the time still sets the
    // clock.
    if (!reader.Failed()) SetSkyTime(time);
    const auto weather = static_cast<WeatherType>(reader.ReadU8());
    if (reader.Failed()) return Log::Error("Ошибка при загрузке данных: the sky's record ends early");
    // Relies on RAIN being the last enumerator. A higher byte is dropped and the present weather
    // stays.
    if (weather <= WeatherType::RAIN) weatherType = weather;
}

void DayNightCycleV2::LightScene(Engine::SkyController& sky) {
    sky.SetSkyTime(m_SkyTime);
    Engine::RenderSettings& settings = Engine::Graphics::Current().settings;
    const float step = Time::Delta() * kSettleRate;

    const Ref<Engine::Light> sun = sky.SunLight();
    // The target is 1.423 under a sun of intensity 1, and 0.423 when the sun is missing or
    // disabled.
    ambientAlpha = Lerp(ambientAlpha, colorOffset + (sun && sun->IsEnabled() ? sun->intensity : 0), step);
    settings.ambientIntensity = ambientAlpha;
    settings.fogColor = sky.HorizonColor();
    settings.ambientColor = Lerp(Engine::kClear, settings.fogColor, kAmbientShareOfHorizon);

    // A weather without a density leaves the fog as it is.
    if (const std::optional<float> density = FogDensityOf(weatherType)) {
        fogAlpha = Lerp(fogAlpha, *density, step);
        settings.fogDensity = fogAlpha;
    }
}

}  // namespace Torvane
