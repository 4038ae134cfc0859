#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// Channels are 0..1 in sRGB, as an artist picks them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view hex);
    /// "#RRGGBBAA".
    std::string ToHex() const;
    /// The same colour in linear light, where lighting adds up.
    Color Linear() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

inline namespace Math {
Color Lerp(Color from, Color to, float t);
}

}  // namespace Torvane::Engine
