#pragma once

#include <cstdint>

/// Items that have a fixed role in the rules. Content must define each of them.
namespace Torvane::ItemIds {

inline constexpr std::uint8_t kBandage = 13;
inline constexpr std::uint8_t kHelmet = 14;
inline constexpr std::uint8_t kVest = 15;
inline constexpr std::uint8_t kRawMeat = 27;
inline constexpr std::uint8_t kRawFish = 30;
inline constexpr std::uint8_t kSecondLife = 36;
inline constexpr std::uint8_t kBareHands = 37;
inline constexpr std::uint8_t kCookedMeat = 38;
inline constexpr std::uint8_t kCookedFish = 39;
inline constexpr std::uint8_t kWood = 41;
inline constexpr std::uint8_t kPistol = 52;
inline constexpr std::uint8_t kRevolver = 53;
inline constexpr std::uint8_t kKnife = 80;
inline constexpr std::uint8_t kCharge = 90;
inline constexpr std::uint8_t kStone = 92;

}  // namespace Torvane::ItemIds
