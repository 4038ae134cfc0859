#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class DayNightCycleV2;

/// Changes a map's weather every few minutes: mostly clear, at times rain or fog. It runs on both sides, but the
/// server's weather overrules a client's.
class WeatherController final : public Engine::Component {
public:
    static void Describe(Fields<WeatherController>& fields);

    void Start() override;

private:
    Routine Rotate();
    /// Returns the seconds for which the new weather holds beyond the usual pause.
    float Roll();

    Ref<DayNightCycleV2> dayNightCycle;
    float startDelay = 120;
    // Despite their names these are thresholds: a roll above the first clears the sky, one above the second brings
    // rain.
    float clearWeatherChance = 0.2f;
    float rainChance = 0.3f;
    float fogDuration = 90;
    float rainDuration = 240;
};

}  // namespace Torvane
