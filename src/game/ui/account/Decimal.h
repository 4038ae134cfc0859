#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane {

/// An exact base-10 number that remembers how many decimal places it has: 12.50 stays 12.50, and 12.5 x 0.2 is 2.50.
class Decimal {
public:
    /// Parsing takes no more digits than this, which leaves the arithmetic of a price room in 64 bits.
    static constexpr int kMostDigits = 12;

    /// `units` divided by ten, `scale` times.
    constexpr Decimal(std::int64_t units = 0, int scale = 0) : units(units), scale(scale) {}
    /// "-1,234.50": a sign, digits that commas may group, a point and more digits.
    static std::optional<Decimal> Parse(std::string_view text);

    std::string ToString() const;

    Decimal operator*(Decimal other) const { return {units * other.units, scale + other.scale}; }
    Decimal operator-(Decimal other) const;
    std::weak_ordering operator<=>(Decimal other) const { return (*this - other).units <=> 0; }

private:
    std::int64_t UnitsAt(int finerScale) const;

    std::int64_t units;
    int scale;
};

}  // namespace Torvane
