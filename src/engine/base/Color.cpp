/*
 * Converts colours to and from hex text, decodes sRGB to linear light and blends channel by
 * channel. Alpha carries no sRGB curve, so Linear passes it through.
 */
#include "engine/base/Color.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/Math.h"

namespace Torvane::Engine {

std::optional<Color> Color::Parse(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = hex.data() + hex.size();
    // Parsing stops at the first character that is not a hex digit, so "#12G456" ends early and is
    // refused.
    if (std::from_chars(hex.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Without alpha digits the colour is opaque: "#FF8000" becomes 0xFF8000FF.
    if (hex.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Color::Linear() const {
    const auto decode = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return {decode(r), decode(g), decode(b), a};
}

Color Math::Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace Torvane::Engine
