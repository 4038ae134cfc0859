#include "game/ui/account/Decimal.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Strings.h"

namespace Torvane {

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = Engine::Strings::Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    Decimal value;
    int digits = 0;
    bool afterPoint = false;
    for (const char character : text) {
        if (character >= '0' && character <= '9' && ++digits <= kMostDigits) {
            value = {value.units * 10 + (character - '0'), value.scale + afterPoint};
        } else if (character == '.' && !afterPoint) {
            afterPoint = true;
        } else if (character != ',' || afterPoint || digits == 0) {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return negative ? Decimal() - value : value;
}

std::string Decimal::ToString() const {
    std::string text = fmt::format("{:0{}}", std::abs(units), scale + 1);
    if (scale > 0) text.insert(text.end() - scale, '.');
    return units < 0 ? "-" + text : text;
}

Decimal Decimal::operator-(Decimal other) const {
    const int common = std::max(scale, other.scale);
    return {UnitsAt(common) - other.UnitsAt(common), common};
}

std::int64_t Decimal::UnitsAt(int finerScale) const {
    std::int64_t scaled = units;
    for (int place = scale; place < finerScale; ++place) scaled *= 10;
    return scaled;
}

}  // namespace Torvane
