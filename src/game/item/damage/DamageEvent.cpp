/*
 * Builds the events that tell a victim what hurt it. The factories differ in the category string
 * and in whether they attach a source entity; details of the hit are shared by pointer and may be
 * null. The weapon is not stored on its own but read back from those details.
 */
#include "game/item/damage/DamageEvent.h"

#include "game/item/Item.h"
#include "game/item/ItemIds.h"
#include "game/item/damage/NetHitInfo.h"

namespace Torvane {

DamageEvent::DamageEvent(std::string damageType, HitType hitType, Details hitDetails)
    : damageType(std::move(damageType)), hitType(hitType), hitDetails(std::move(hitDetails)) {}

DamageEvent DamageEvent::ApplyNullImpact() { return {"null", HitType::HEADSHOT, nullptr}; }

// Hunger has neither a source nor details, so GetWeapon returns null for it.
DamageEvent DamageEvent::CauseHungerDamage() { return {"HUNGER", HitType::HEADSHOT, nullptr}; }

DamageEvent DamageEvent::CauseThirstDamage() { return {"THIRST", HitType::HEADSHOT, nullptr}; }

EntityImpactEvent DamageEvent::ApplyCreatureImpact(Ref<NetworkedEntity> entity, Details details, HitType hitType) {
    return {"creature", hitType, std::move(details), std::move(entity)};
}

EntityImpactEvent DamageEvent::ApplyPlayerImpact(Ref<NetworkedEntity> player, Details details, HitType hitType) {
    return {"player", hitType, std::move(details), std::move(player)};
}

EntityImpactEvent DamageEvent::CauseZoneDamage(Ref<NetworkedEntity> zone, Details details, HitType hitType) {
    return {"zone", hitType, std::move(details), std::move(zone)};
}

EntityImpactEvent DamageEvent::CauseExplosionDamage(Ref<NetworkedEntity> bomb, Details details, HitType hitType) {
    return {"explosive", hitType, std::move(details), std::move(bomb)};
}

const Item* DamageEvent::GetWeapon() const {
    // The cast gives null for missing details as well as for a record of another kind, so callers
    // must expect no weapon.
    const auto* record = dynamic_cast<const NetHitInfoItem*>(hitDetails.get());
    return record ? record->item : nullptr;
}

EntityImpactEvent::EntityImpactEvent(std::string category, HitType hitType, Details hitDetails,
                                     Ref<NetworkedEntity> entity)
    : DamageEvent(std::move(category), hitType, std::move(hitDetails)), impactSourceEntity(std::move(entity)) {}

bool EntityImpactEvent::IsExplode() const {
    const Item* weapon = GetWeapon();
    // The item decides, not the category: Blast files its events under "creature", yet they count
    // as explosions because their record names the charge.
    return weapon && weapon->itemID == ItemIds::kCharge;
}

}  // namespace Torvane
