#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane {

/// The region that a hit struck. It selects the damage multiplier and the armour piece that absorbs the hit.
enum class HitType : std::uint8_t {
    DEFAULT = 1,  ///< A target without a body, such as a crate or a car.
    HEADSHOT = 2,
    BODYSHOT = 3,
    OTHER = 4,
    BACKSTAB = 5,
};

namespace HitTypeHelper {

/// Classifies a hit box by the words in its object's name, whatever their case.
HitType GetHitType(std::string_view bodyPart);

}  // namespace HitTypeHelper

}  // namespace Torvane
