#pragma once

#include <cstdint>
#include <optional>

namespace Torvane {

enum class WeatherType : std::uint8_t { CLEAR, FOG, RAIN };

/// Empty for a value that names no weather, as a peer or a file may supply.
std::optional<float> FogDensityOf(WeatherType weather);

}  // namespace Torvane
