#pragma once

#include <array>

namespace Torvane::Engine {

inline constexpr int kMaxPointLights = 12;
inline constexpr int kMaxBones =
    72;  ///< Of one skinned mesh; what the smallest uniform space that ES 3.0 allows can hold.

/// What a quality level allows.
struct Quality {
    float detailPixels;    ///< The largest error, in pixels, that a simpler form of a mesh may show.
    float smallestPixels;  ///< Things that would be smaller than this on the screen are left out.
    int pointLights;
    float particles;  ///< The share of a continuous emitter's particles that is made.
    float shadowRadius;
    int shadowResolution;
    float grassReach;
};

/// From "Very Low" to "Ultra".
inline constexpr std::array<Quality, 6> kQualityLevels{{
    {10, 8, 0, 0.25f, 20, 512, 0},
    {7, 6, 2, 0.5f, 25, 1024, 0},
    {5, 5, 4, 0.75f, 32, 1024, 24},
    {3.5f, 4, 6, 1, 45, 2048, 34},
    {2, 3, 8, 1, 55, 2048, 44},
    {1, 2, kMaxPointLights, 1, 80, 4096, 56},
}};

inline constexpr int kDefaultQualityLevel = 3;

}  // namespace Torvane::Engine
