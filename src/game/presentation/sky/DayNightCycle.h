#pragma once

#include "game/core/Prelude.h"
#include "game/entity/ISaveable.h"
#include "game/presentation/sky/WeatherType.h"

namespace Torvane {
namespace Engine {
class Light;
class Skybox;
}  // namespace Engine

class RainEffect;

/// A self-contained day and night with a sun and a moon of its own, for a scene that needs no match to drive it. The
/// maps use DayNightCycleV2.
class DayNightCycle final : public Engine::Component, public ISaveable {
public:
    static void Describe(Fields<DayNightCycle>& fields);

    void Awake() override;
    void Update() override;

    /// Seconds. A difference of 5 or less is not worth a jump, and is ignored.
    void SetWorldTime(float worldTime);
    float GetWorldTime() const { return time; }
    void Recalc();
    void SetDayDuration(float seconds) { dayDuration = seconds; }
    void SetWeatherType(WeatherType weather) { weatherType = weather; }
    WeatherType GetWeatherType() const { return weatherType; }

    bool CanSave() const override { return true; }
    void Save(ByteWriter& writer) override;
    void Load(ByteReader& reader) override;

    bool isDay = false;
    float timePercent = 0;  ///< 0..1; the first half is day.

private:
    bool IsComplete() const { return sunLight && moonLight && cloudMaterial; }
    void LightScene();
    void ApplyWeather();

    Ref<Engine::Light> sunLight;
    Ref<Engine::Light> moonLight;
    Ref<Engine::Skybox> cloudMaterial;
    Ref<RainEffect> rainEffect;  ///< Optional.
    float dayDuration = 120;
    WeatherType weatherType = WeatherType::CLEAR;
    float time = 0;
    float cloudAlpha = 0;
    float fogAlpha = 0;
    float rainAlpha = 0;
};

}  // namespace Torvane
