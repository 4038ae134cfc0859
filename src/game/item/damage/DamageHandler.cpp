/*
 * Matches hit reports from one player's client to the shots the server recorded for that player.
 * Add drops stale records before it appends a new one. Get searches for the exact frame and item
 * first, accepts a near match only for a report that has waited, and then uses up one pellet or
 * the whole record.
 */
#include "game/item/damage/DamageHandler.h"

#include <algorithm>

#include "game/item/Item.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/network/requests/HitInfo.h"

namespace Torvane {
namespace {

/// A shot is kept for this many of the shooter's input frames.
constexpr std::uint32_t kShotLifetime = 800;
/// A report insists on its exact frame for this many frames at the paced frame rate.
constexpr int kPatience = 25;

bool WasFiredWith(const NetHitInfoBase& record, std::uint8_t itemID) {
    const auto* shot = dynamic_cast<const NetHitInfoItem*>(&record);
    return shot && shot->item && shot->item->itemID == itemID;
}

}  // namespace

void DamageHandler::Add(std::shared_ptr<NetHitInfoBase> record) {
    // Taking the maximum first keeps the unsigned subtraction from wrapping: frame 500 gives 0 and
    // drops nothing, frame 1000 drops records before 200.
    const std::uint32_t oldestKept = std::max(record->frameNumber, kShotLifetime) - kShotLifetime;
    std::erase_if(pendingHitRegistrations, [oldestKept](const auto& old) { return old->frameNumber < oldestKept; });
    pendingHitRegistrations.push_back(std::move(record));
}

std::shared_ptr<NetHitInfoBase> DamageHandler::Get(const HitInfo& hitInfo, int ticks) {
    auto found = FindExact(hitInfo);
    if (found == pendingHitRegistrations.end() && ticks > kPatience) found = FindNearest(hitInfo);
    if (found == pendingHitRegistrations.end()) return nullptr;

    // This copy keeps the record alive after the erase below destroys the stored pointer.
    std::shared_ptr<NetHitInfoBase> record = *found;
    auto* shot = dynamic_cast<NetHitInfoItem*>(record.get());
    // A shot of 8 pellets answers eight claims: seven lower the count to 1, and the eighth removes
    // the record.
    if (shot && shot->pelletCount > 1) {
        --shot->pelletCount;
    } else {
        pendingHitRegistrations.erase(found);
    }
    return record;
}

DamageHandler::Records::iterator DamageHandler::FindExact(const HitInfo& hitInfo) {
    return std::ranges::find_if(pendingHitRegistrations, [&hitInfo](const auto& record) {
        // Frame 0 marks an action without an input frame, so it must not match a report exactly.
        return record->frameNumber != 0 && record->frameNumber == hitInfo.frameNumber &&
               WasFiredWith(*record, hitInfo.itemID);
    });
}

DamageHandler::Records::iterator DamageHandler::FindNearest(const HitInfo& hitInfo) {
    const auto gap = [&hitInfo](const NetHitInfoBase& record) {
        return std::max(record.frameNumber, hitInfo.frameNumber) - std::min(record.frameNumber, hitInfo.frameNumber);
    };
    const auto none = pendingHitRegistrations.end();
    auto nearest = none;
    for (auto record = pendingHitRegistrations.begin(); record != none; ++record) {
        // A record that isn't an item action fits a report for any item.
        const bool fits = !dynamic_cast<NetHitInfoItem*>(record->get()) || WasFiredWith(**record, hitInfo.itemID);
        // The strict comparison lets the earlier stored record win a tie.
        if (fits && (nearest == none || gap(**record) < gap(**nearest))) nearest = record;
    }
    if (nearest != none) Log::Debug("nearest for: {} is:{}", hitInfo.frameNumber, (*nearest)->frameNumber);
    return nearest;
}

}  // namespace Torvane
