/*
 * Resolves one melee blow along a ray from the attacker. Resolve walks the hits and gives each
 * living target to Strike, which sorts it by kind and passes it on to StrikeBody or StrikeObject.
 * A blow that no target takes goes on to Harvest, which casts a longer ray of its own at the
 * scenery. On a client the blow only spawns impact effects at the hit; otherwise it deals damage
 * or harvests.
 */
#include "game/presentation/humanoid/MeleeStrike.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/core/LayerManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr float kReach = 1.6f;
constexpr float kHarvestReach = 2;
constexpr float kPush = 2;
/// Degrees between where the target looks and where the attacker stands.
constexpr float kBackstabAngle = 140;

constexpr std::uint8_t kLootBoxDamage = 20;
constexpr std::uint8_t kAirDropDamage = 150;
constexpr std::uint8_t kCarDamage = 25;

Ref<Transform> EyeOf(NetworkedEntity& entity) {
    const Ref<Renderer> visual = entity.GetRenderer();
    return visual ? visual->GetCameraRoot() : nullptr;
}

// A backstab deals 255 whatever the weapon. A headshot doubles the damage as an int and caps it
// before the cast: 150 becomes 300 and then 255, where a bare cast would wrap to 44.
std::uint8_t DamageTo(HitType hitType, std::uint8_t damage) {
    if (hitType == HitType::BACKSTAB) return UINT8_MAX;
    return hitType == HitType::HEADSHOT ? static_cast<std::uint8_t>(std::min(damage * 2, UINT8_MAX)) : damage;
}

/// What flies from a rock, a trunk or the ground. The last two are one collider.
std::string_view ChipsOf(const Engine::RaycastHit& hit) {
    // A normal of this height belongs to a slope of about 73 degrees; anything steeper counts as a
    // trunk.
    constexpr float kSteepestGround = 0.3f;  // The normal's height.
    if (!hit.collider.As<Engine::TerrainCollider>()) return "Prefabs/Impacts/Concrete";
    return hit.normal.y < kSteepestGround ? "Prefabs/Impacts/Wood" : "Prefabs/Impacts/Dirt";
}

}  // namespace

// True when a target took the blow or the walk ended on scenery. Harvest does not affect the
// result: a rock 1.8 away lies beyond kReach but within kHarvestReach, so it can be harvested
// while this returns false.
bool MeleeStrike::Resolve() const {
    const Side side = attacker.GetEffectiveSide();
    bool metScenery = false;
    for (const auto& hit :
         Engine::Physics::RaycastAll(origin, direction, kReach, LayerManager::GetBulletHitLayerMask(side))) {
        // The ray can meet the attacker's own colliders, which must not stop the blow.
        if (&hit.Root() == &attacker.Root()) continue;
        metScenery = hit.collider->Layer() != LayerManager::GetPlayerLayer(side);
        // Scenery ends the walk, so a target later in the list of hits is not struck through it.
        if (metScenery) break;
        const auto target = hit.Root().GetComponent<NetworkedEntityLiving>();
        if (target && Strike(*target, hit)) return true;
    }
    Harvest();
    return metScenery;
}

bool MeleeStrike::Strike(NetworkedEntityLiving& target, const Engine::RaycastHit& hit) const {
    const EntityUniversalData& state = target.dataContainer.entityData;
    // A target without state still uses up the blow: nothing after it is struck and nothing is
    // harvested.
    if (state.IsNull()) return true;
    if (const auto body = hit.GetRigidbody()) target.SetLastHit(body, direction * kPush);

    if (state.IsCar()) {
        StrikeObject(target, hit, kCarDamage);
    } else if (state.IsHumanoid()) {
        StrikeBody(target, hit);
    } else if (state.IsLootBox() || state.IsAirDrop()) {
        StrikeObject(target, hit, state.IsLootBox() ? kLootBoxDamage : kAirDropDamage);
    } else {
        // Other kinds do not take the blow, so the walk goes on to the next hit.
        return false;
    }
    return true;
}

void MeleeStrike::StrikeBody(NetworkedEntityLiving& target, const Engine::RaycastHit& hit) const {
    const EntityUniversalData& own = attacker.dataContainer.entityData;
    if (own.IsNull() || !own.IsHumanoid()) return;
    // Teammates are spared unless the target is a creature. Strike still returns true for them, so
    // a teammate shields whoever stands behind.
    if (own.teamID == target.dataContainer.entityData.teamID && !dynamic_cast<NetworkedEntityCreature*>(&target))
        return;

    if (attacker.IsClient()) {
        attacker.WorldObj->SpawnFXByPath(hit.point, hit.normal, hit.GetTransform(), "Prefabs/Impacts/Blood");
        return;
    }
    // The backstab test comes first, so a hit on the head from behind counts as a backstab.
    const HitType hitType = IsBackstab(target) ? HitType::BACKSTAB : HitTypeHelper::GetHitType(hit.collider->Name());
    const auto blow = std::make_shared<NetHitInfoItem>(0, weapon, 0, origin, 1);
    target.AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attacker, blow, hitType), DamageTo(hitType, damage));
}

void MeleeStrike::StrikeObject(NetworkedEntityLiving& target, const Engine::RaycastHit& hit,
                               std::uint8_t fixedDamage) const {
    if (attacker.IsClient()) {
        attacker.WorldObj->SpawnFXByPath(hit.point, hit.normal, hit.GetTransform(), "Prefabs/Impacts/Generic");
        return;
    }
    const auto blow = std::make_shared<NetHitInfoBase>(0, origin);
    target.AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attacker, blow, HitType::DEFAULT), fixedDamage);
}

// Only a player can backstab, and only a target with a camera root. The angle runs from the
// target's view to the blow's origin: 0 is straight ahead, 90 beside it and 180 right behind, so
// only the last of these passes.
bool MeleeStrike::IsBackstab(NetworkedEntityLiving& target) const {
    const Ref<Transform> targetEye = EyeOf(target);
    return targetEye && dynamic_cast<NetworkedEntityPlayer*>(&attacker) &&
           Angle(targetEye->Forward(), origin - targetEye->Position()) > kBackstabAngle;
}

void MeleeStrike::Harvest() const {
    auto* player = dynamic_cast<NetworkedEntityPlayer*>(&attacker);
    if (!player || !attacker.GameMode.As<GameModeLD>()) return;

    const auto scenery = LayerMask::Of(LayerManager::GetPostProcessingLayer(attacker.GetEffectiveSide()));
    const auto hit = Engine::Physics::Raycast(origin, direction, kHarvestReach, scenery);
    if (!hit) return;
    const auto terrain = hit->collider.As<Engine::TerrainCollider>();
    // A collider that is not terrain can be harvested only if its name contains "rock", in lower
    // case.
    if (!terrain && hit->collider->Name().find("rock") == std::string::npos) return;

    // The world's type decides the side here: a server world harvests, and any other just shows
    // chips.
    if (const auto world = attacker.WorldObj.As<WorldServer>()) {
        terrain ? world->HarvestTree(*terrain, hit->point, *player) : world->HarvestRock(*hit, *player);
    } else {
        attacker.WorldObj->SpawnFXByPath(hit->point, hit->normal, hit->GetTransform(), ChipsOf(*hit));
    }
}

}  // namespace Torvane
