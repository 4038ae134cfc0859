/*
 * Collects the colliders inside the sphere and deals damage for each that belongs to a living
 * entity, less the further that entity is from the centre. Doors are broken in the same pass,
 * before the check for the spared entity, which therefore protects from damage only.
 */
#include "game/item/damage/Blast.h"

#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/item/ItemIds.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"

namespace Torvane {

void Blast::Apply() const {
    const Item* explosive = GameManager::GetInstance()->GetItemByID(ItemIds::kCharge);
    const LayerMask layers = LayerManager::GetBulletHitLayerMask(Side::SERVER);
    for (const Ref<Engine::Collider>& collider : Engine::Physics::OverlapSphere(position, radius, layers)) {
        const auto entity = collider->Root().GetComponent<NetworkedEntity>();
        if (const auto building = entity.As<NetworkedEntityBuilding>(); building && breaksDoors)
            building->DestroyDoor();
        const auto victim = entity.As<NetworkedEntityLiving>();
        if (!victim || entity == spared) continue;

        // Measured to the entity's position, not to the collider. With a radius of 10 and a
        // maximum of 150, a distance of 4 gives a share of 0.6 and 90 damage.
        const float share = 1 - InverseLerp(0, radius, Distance(position, victim->GetPos()));
        // The cast below needs a value that fits a byte: a result of 300 becomes 255. An entity
        // positioned outside the sphere gets 0, even if one of its colliders reaches in.
        const float damage = Clamp(std::ceil(static_cast<float>(maxDamage) * share), 0, UINT8_MAX);
        auto details = std::make_shared<NetHitInfoItem>(0, explosive, 0, collider->GetTransform().Position(), 1);
        const HitType hitType = HitTypeHelper::GetHitType(collider->Name());
        victim->AttackEntityFrom(DamageEvent::ApplyCreatureImpact(owner, std::move(details), hitType),
                                 static_cast<std::uint8_t>(damage));
    }
}

}  // namespace Torvane
