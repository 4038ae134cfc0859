#pragma once

#include "game/core/Prelude.h"
#include "game/item/damage/HitType.h"

#include <cstdint>

namespace Torvane {

class Item;

/// The server's own record of one damaging action.
class NetHitInfoBase {
public:
    NetHitInfoBase(std::uint32_t frameNumber, Vector3 originPoint)
        : frameNumber(frameNumber), originPoint(originPoint) {}
    virtual ~NetHitInfoBase() = default;

    /// The hit points that a hit takes at `distance` units from the origin.
    virtual std::uint8_t GetDamage(HitType /*type*/, float /*distance*/) const { return 0; }
    Vector3 GetOriginPoint() const { return originPoint; }

    std::uint32_t frameNumber;  ///< Of the acting player's input; 0 when the action has none.
    std::uint8_t hitType = 0;
    Vector3 originPoint{};
};

/// An action done with an item.
class NetHitInfoItem final : public NetHitInfoBase {
public:
    NetHitInfoItem(std::uint32_t frameNumber, const Item* item, std::uint16_t skinID, Vector3 originPoint,
                   std::uint8_t pelletCount)
        : NetHitInfoBase(frameNumber, originPoint), item(item), skinID(skinID), pelletCount(pelletCount) {}

    /// 0 unless the item is a gun.
    std::uint8_t GetDamage(HitType type, float distance) const override;

    const Item* item;
    std::uint16_t skinID;
    std::uint8_t pelletCount;  ///< Projectiles of one shot.
};

}  // namespace Torvane
