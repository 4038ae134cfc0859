/*
 * Converts between floats and 16-bit halves by shifting the bit pattern and moving the exponent's
 * bias, with the sign split off first and put back last.
 */
#include "engine/base/Half.h"

#include <bit>
#include <cmath>

namespace Torvane::Engine {
namespace {

constexpr std::uint32_t kSignBit = 0x8000;
constexpr std::uint32_t kInfinity = 0x7C00;
constexpr std::uint32_t kNotANumber = 0x7E00;
constexpr int kDroppedBits = 13;                                ///< A float's 23 mantissa bits less a half's 10.
constexpr std::uint32_t kBiasDifference = (127u - 15u) << 23u;  ///< In a float's exponent field.
constexpr float kSmallestNormal = 0x1p-14f;
constexpr float kSubnormalStep = 0x1p-24f;

std::uint32_t EncodeMagnitude(float magnitude) {
    if (std::isnan(magnitude)) return kNotANumber;
    if (magnitude >= 65536) return kInfinity;
    // Counts steps of 2^-24. A value that rounds up to 1024 gives 0x400, already the pattern of
    // the smallest normal half.
    if (magnitude < kSmallestNormal) return static_cast<std::uint32_t>(std::lrint(magnitude / kSubnormalStep));
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude) - kBiasDifference;
    const std::uint32_t justUnderHalf = (1u << (kDroppedBits - 1)) - 1;
    // Adds just under half a step, plus one when the lowest kept bit is odd, so ties go to even. A
    // carry runs on into the exponent: 65520 becomes 0x7C00.
    return (bits + justUnderHalf + (bits >> kDroppedBits & 1)) >> kDroppedBits;
}

}  // namespace

std::uint16_t FloatToHalf(float value) {
    return static_cast<std::uint16_t>((std::signbit(value) ? kSignBit : 0) | EncodeMagnitude(std::abs(value)));
}

float HalfToFloat(std::uint16_t half) {
    const std::uint32_t bits = half & ~kSignBit;
    const float magnitude = (bits & kInfinity) == 0 ? static_cast<float>(bits) * kSubnormalStep
                                                    : std::bit_cast<float>((bits << kDroppedBits) + kBiasDifference);
    return (half & kSignBit) != 0 ? -magnitude : magnitude;
}

}  // namespace Torvane::Engine
