#pragma once

#include <cstdint>

namespace Torvane {

/// Where an item is worn or held. A value is also that slot's index in a `PlayerInventory`.
enum class EquipmentSlot : std::uint8_t {
    None = 16,
    PrimaryWeapon,
    SecondaryWeapon,
    MeleeWeapon,
    HeadGear,
    UpperBody,
    Legs,
    Footwear,
    ChestArmor,
    FaceProtection,
    Backpack,
    Hand,
};

constexpr int SlotIndex(EquipmentSlot slot) { return static_cast<int>(slot); }

inline constexpr int kEquipmentSlotCount = SlotIndex(EquipmentSlot::Hand) - SlotIndex(EquipmentSlot::None) + 1;

}  // namespace Torvane
