/*
 * Gives each weather its fog density, from the thinnest in clear weather to the thickest in fog.
 */
#include "game/presentation/sky/WeatherType.h"

namespace Torvane {

std::optional<float> FogDensityOf(WeatherType weather) {
    switch (weather) {
        case WeatherType::CLEAR: return 0.0025f;
        case WeatherType::FOG: return 0.02f;
        case WeatherType::RAIN: return 0.008f;
    }
    // Reached by a byte cast to the enum that matches no enumerator, such as 7.
    return std::nullopt;
}

}  // namespace Torvane
