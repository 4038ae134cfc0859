/*
 * Rolls a weather, writes it to the sky clock and waits, for as long as that clock exists. Start
 * launches the routine Rotate, and Roll both sets the weather and tells Rotate how much longer it
 * should hold.
 */
#include "game/presentation/sky/WeatherController.h"

#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr int kShortestPause = 120;
constexpr int kLongestPause = 299;

}  // namespace

void WeatherController::Describe(Fields<WeatherController>& fields) {
    fields("dayNightCycle", &WeatherController::dayNightCycle);
    fields("startDelay", &WeatherController::startDelay);
    fields("clearWeatherChance", &WeatherController::clearWeatherChance);
    fields("rainChance", &WeatherController::rainChance);
    fields("fogDuration", &WeatherController::fogDuration);
    fields("rainDuration", &WeatherController::rainDuration);
}

void WeatherController::Start() {
    if (!dayNightCycle) return Log::Error("Необходимо назначить скрипт DayNightCycle.");
    StartRoutine(Rotate());
}

Routine WeatherController::Rotate() {
    co_await WaitForSeconds(startDelay);
    // Tested again after each wait, because the clock may have gone in the meantime and Roll uses
    // it unchecked.
    while (dayNightCycle) {
        const float spell = Roll();
        // The + 1 lets the longest pause be drawn. Rain holds for 240 s plus 120 to 299 s, so 360
        // to 539 s.
        co_await WaitForSeconds(spell + static_cast<float>(Random::Range(kShortestPause, kLongestPause + 1)));
    }
}

// With the default thresholds, 80% of rolls give clear weather, 0.2 * 0.7 = 14% rain and the
// remaining 6% fog.
float WeatherController::Roll() {
    const auto change = [this](WeatherType weather, std::string_view line, float seconds) {
        dayNightCycle->weatherType = weather;
        Log::Info("{}", line);
        return seconds;
    };
    if (Random::Value() > clearWeatherChance) return change(WeatherType::CLEAR, "Установлена ясная погода.", 0);
    if (Random::Value() > rainChance) return change(WeatherType::RAIN, "Установлен дождь.", rainDuration);
    return change(WeatherType::FOG, "Установлен туман.", fogDuration);
}

}  // namespace Torvane
