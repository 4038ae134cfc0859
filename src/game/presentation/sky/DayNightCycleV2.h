#pragma once

#include "game/core/Prelude.h"
#include "game/entity/ISaveable.h"
#include "game/presentation/sky/WeatherType.h"

namespace Torvane {
namespace Engine {
class SkyController;
}

/// The sky clock and the weather of a map. It runs on both sides; the match statistics keep a client's in step with the
/// server's. With a sky controller it also sets the sky, the ambient light and the fog.
class DayNightCycleV2 final : public Engine::Component, public ISaveable {
public:
    static void Describe(Fields<DayNightCycleV2>& fields);

    void Start() override { UpdateDayNightCycle(); }
    void Update() override;

    /// 0..1 through a day and a night.
    float GetSkyTime() const { return m_SkyTime; }
    /// Keeps the fraction. A value that is not finite changes nothing.
    void SetSkyTime(float value);
    /// In seconds of `dayDuration`.
    void SetWorldTime(float world_time);
    void SetDayDuration(float seconds) { dayDuration = seconds; }
    void SetWeatherType(WeatherType weather) { weatherType = weather; }
    WeatherType GetWeatherType() const { return weatherType; }
    /// Brings `isDay` up to date.
    void UpdateDayNightCycle();
    /// Day has turned to night, or night to day. Nothing depends on the moment itself: readers poll `isDay`.
    void OnDayChange() {}

    bool CanSave() const override { return true; }
    void Save(ByteWriter& writer) override;
    /// A block that ends early is logged, and what was read of it stands.
    void Load(ByteReader& reader) override;

    float dayDuration = 120;  ///< Seconds.
    bool isDay = false;
    WeatherType weatherType = WeatherType::CLEAR;

private:
    void LightScene(Engine::SkyController& sky);

    float m_SkyTime = 0;
    Ref<Engine::SkyController> skyController;
    float fogAlpha = 0;          ///< The fog density now.
    float ambientAlpha = 0;      ///< The ambient intensity now.
    float colorOffset = 0.423f;  ///< The ambient intensity without a sun.
};

}  // namespace Torvane
