#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace Torvane::Engine {

/// A small picture that says how much of each pixel a shape covers, top row first.
struct Coverage {
    int width = 0;
    int height = 0;
    Vector2 offset{};  ///< Of its top left corner from the pen, in pixels.
    std::vector<std::uint8_t> pixels;

    /// A square of the shape whose edge lies `distance(point)` pixels away, negative inside.
    template <class Distance>
    static Coverage FromDistance(int size, Distance distance) {
        Coverage result{size, size, {}, {}};
        result.pixels.reserve(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float covered = Clamp01(0.5f - distance(Vector2(x, y) + 0.5f));
                result.pixels.push_back(static_cast<std::uint8_t>(RoundToInt(covered * 255)));
            }
        }
        return result;
    }
};

}  // namespace Torvane::Engine
