/*
 * Works out a gun hit's damage from the base damage, the distance and the region struck.
 */
#include "game/item/damage/NetHitInfo.h"

#include "game/item/kinds/ItemGun.h"

namespace Torvane {
namespace {

constexpr float kMinRangeFactor = 0.1f;
constexpr float kMaxDamage = 255;

float RangeFactor(const ItemGun& gun, float distance) {
    if (distance <= gun.effectiveRange) return 1;
    // With ranges 300 and 600, distance 600 gives 1 - 300/600 = 0.5, and from 840 on the floor of
    // 0.1 holds.
    return std::max(kMinRangeFactor, 1 - (distance - gun.effectiveRange) / gun.maxRange);
}

float ZoneFactor(HitType type) {
    switch (type) {
        case HitType::HEADSHOT: return 4;
        case HitType::BODYSHOT: return 1.25f;
        case HitType::OTHER: return 0.75f;
        default: return 1;
    }
}

}  // namespace

std::uint8_t NetHitInfoItem::GetDamage(HitType type, float distance) const {
    const auto* gun = dynamic_cast<const ItemGun*>(item);
    if (!gun) return 0;
    // Truncation comes before the zone factor: 33 at half strength becomes 16, so a headshot does
    // 64, not 66.
    const float base = std::trunc(RangeFactor(*gun, distance) * static_cast<float>(gun->damageBase));
    return static_cast<std::uint8_t>(Engine::Clamp(base * ZoneFactor(type), 0, kMaxDamage));
}

}  // namespace Torvane
