#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace Torvane::Engine {

/// A seeded generator that gives the same numbers on every machine. Not for secrets.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state(seed) {}

    /// A seed from the operating system.
    static std::uint64_t FreshSeed();

    std::uint64_t Next();
    /// 0 up to, but not including, 1.
    float Value();
    /// `min` up to, but not including, `max`; `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint64_t state;
};

}  // namespace Torvane::Engine
