#pragma once

#include <memory>
#include <string>

#include "game/core/Prelude.h"
#include "game/item/damage/HitType.h"

namespace Torvane {

class EntityImpactEvent;
class Item;
class NetHitInfoBase;
class NetworkedEntity;

/// Where damage came from. Passed by reference for the length of one `AttackEntityFrom`.
class DamageEvent {
public:
    using Details = std::shared_ptr<NetHitInfoBase>;

    DamageEvent(std::string damageType, HitType hitType, Details hitDetails);
    virtual ~DamageEvent() = default;

    /// Damage without an author: a fall out of the world, the kill command, a collision.
    static DamageEvent ApplyNullImpact();
    static DamageEvent CauseHungerDamage();
    static DamageEvent CauseThirstDamage();
    /// Whatever the server resolves by itself: a bot's bullet, a blow, a bite, a blast.
    static EntityImpactEvent ApplyCreatureImpact(Ref<NetworkedEntity> entity, Details details, HitType hitType);
    /// A hit that a player's client reported and the server confirmed.
    static EntityImpactEvent ApplyPlayerImpact(Ref<NetworkedEntity> player, Details details, HitType hitType);
    static EntityImpactEvent CauseZoneDamage(Ref<NetworkedEntity> zone, Details details, HitType hitType);
    static EntityImpactEvent CauseExplosionDamage(Ref<NetworkedEntity> bomb, Details details, HitType hitType);

    const std::string& GetDamageType() const { return damageType; }
    HitType GetHitType() const { return hitType; }
    /// The server's record of the shot or the blow; may be null.
    const Details& GetNetHitInfo() const { return hitDetails; }
    /// The item that the record names, or null.
    const Item* GetWeapon() const;
    /// Null unless an entity caused the damage.
    virtual const EntityImpactEvent* AsImpact() const { return nullptr; }
    /// Empty when no entity caused the damage, or that entity is gone.
    virtual Ref<NetworkedEntity> GetImpactEntity() const { return {}; }

private:
    std::string damageType;  ///< The kill feed shows it when there is no killer to name.
    HitType hitType;
    Details hitDetails;
};

/// Damage that an entity caused.
class EntityImpactEvent final : public DamageEvent {
public:
    EntityImpactEvent(std::string category, HitType hitType, Details hitDetails, Ref<NetworkedEntity> entity);

    const EntityImpactEvent* AsImpact() const override { return this; }
    Ref<NetworkedEntity> GetImpactEntity() const override { return impactSourceEntity; }
    /// Whether the weapon was the explosive, which does its damage even after its owner has died.
    bool IsExplode() const;

private:
    Ref<NetworkedEntity> impactSourceEntity;
};

}  // namespace Torvane
