/*
 * Draws numbers and points from one 64-bit state that Next advances, so a result depends on the
 * seed and on how many draws came before.
 */
#include "engine/base/RandomSource.h"

#include <random>

namespace Torvane::Engine {

std::uint64_t RandomSource::FreshSeed() {
    std::random_device device;
    return static_cast<std::uint64_t>(device()) << 32 | device();
}

// SplitMix64: neighbouring seeds give unrelated sequences.
std::uint64_t RandomSource::Next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

// 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and nothing rounds up to 1.
float RandomSource::Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min can overflow an int.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 RandomSource::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius; without the root, points would crowd the centre.
    return direction * std::cbrt(Value());
}

Vector3 RandomSource::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * kPi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace Torvane::Engine
