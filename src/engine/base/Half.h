#pragma once

#include <cstdint>

namespace Torvane::Engine {

/// IEEE 754 binary16, rounding to nearest with ties to even. Too large a value gets the all-ones exponent.
std::uint16_t FloatToHalf(float value);

/// Reads the all-ones exponent as an ordinary one (65536 and up), so no peer or file can supply infinity or NaN.
float HalfToFloat(std::uint16_t half);

}  // namespace Torvane::Engine
