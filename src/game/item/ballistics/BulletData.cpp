/*
 * Flies a bullet in straight segments, one per tick, and turns the first thing that a segment
 * strikes into effects, a hit report or damage. Step drives it all: it advances the segment, casts
 * a line along it, moves the tracer and passes a hit to HandleHit, which tells living targets from
 * scenery by the collider's layer. Nothing here marks a bullet as finished, so whoever calls Step
 * must drop it once that returns true, as BulletHandler does.
 */
#include "game/item/ballistics/BulletData.h"

#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/content/Skin.h"
#include "game/core/content/SkinManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/item/ballistics/ObjectMaterial.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/world/World.h"
#include "game/ui/hud/HitmarkerController.h"
#include "game/ui/hud/UIInGame.h"
#include "game/ui/input/InputListener.h"

namespace Torvane {
namespace {

constexpr float kMaxFlight = 1000;
/// A tracer lights up this far from the muzzle, and then reaches back almost to it: seen from behind, a streak that
/// began further out would be a mere dot.
constexpr float kTracerStart = 10;
constexpr float kTracerTail = 1.5f;

// Everything without a case of its own gets the concrete effect, and so does an object that has no
// ObjectMaterial, since HandleObjectHit passes NONE for it.
std::string_view ImpactEffect(MaterialType material) {
    switch (material) {
        case MaterialType::WOOD:
        case MaterialType::TREE: return "Prefabs/Impacts/Wood";
        case MaterialType::METAL: return "Prefabs/Impacts/Metal";
        case MaterialType::DIRT:
        case MaterialType::GRASS:
        case MaterialType::GRAVEL: return "Prefabs/Impacts/Dirt";
        case MaterialType::SAND: return "Prefabs/Impacts/Sand";
        default: return "Prefabs/Impacts/Concrete";
    }
}

bool HasBody(const NetworkedEntity& entity) {
    const EntityUniversalData& state = entity.dataContainer.entityData;
    return !state.IsNull() && state.IsHumanoid();
}

bool IsOwnPlayer(const Ref<NetworkedEntityLiving>& entity) {
    const auto player = entity.As<NetworkedEntityPlayer>();
    return player && player->IsLocalOwner;
}

void ShowHitMarker() {
    const auto hud = UIInGame::GetInstance();
    if (const auto marker = hud ? hud->GetHitmarkerController() : nullptr)
        marker->ShowHitmarker(HitmarkerController::HitType::Hit);
}

}  // namespace

BulletData::BulletData(Ref<NetworkedEntityLiving> attacker, const ItemUniversalData& itemStack, Vector3 startPos,
                       Vector3 moveDirection)
    : attackerEntity(std::move(attacker)),
      itemStack(itemStack),
      startPos(startPos),
      moveDirection(moveDirection),
      currentPos(startPos) {
    // For a stack that is no gun the speed stays 0, and the bullet merely sinks by the drop in
    // GetNextPos.
    if (const auto* gun = itemStack.GetItemAs<ItemGun>()) bulletSpeed = gun->bulletSpeed;
    // Has to follow the speed, which it uses. The first segment is then ready before the first
    // Step.
    nextPos = GetNextPos();
}

BulletData& BulletData::SetFrameNumber(std::uint32_t number) {
    frameNumber = number;
    return *this;
}

bool BulletData::Step() {
    // The hit handling below uses the shooter and its world without checking them again, so a
    // bullet whose shooter is gone must end here.
    if (!attackerEntity || !attackerEntity->GameMode || !attackerEntity->WorldObj) return true;
    // Taken before the segment advances: in the first step this is the distance to the segment's
    // end, in later ones to its start. At 6 units per tick, the steps see 6, 6, 12 and so on, so
    // the tracer lights up in the third.
    const float flown = Distance(startPos, nextPos);
    // The first step skips the advance, because otherwise the stretch right in front of the muzzle
    // would never be tested.
    if (std::exchange(isInitialized, true)) {
        // Only the start of the new segment is checked, so a bullet at 996 that flies 6 units per
        // tick is still tested up to 1002.
        if (flown > kMaxFlight) return true;
        currentPos = nextPos;
        nextPos = GetNextPos();
    }
    const LayerMask layers = LayerManager::GetBulletHitLayerMask(attackerEntity->GetEffectiveSide());
    const auto hit = Engine::Physics::Linecast(currentPos, nextPos, layers);
    // On a hit the tracer stops at the point of impact, so that it does not show through the
    // target.
    MoveTracer(hit ? hit->point : nextPos, flown);
    if (hit) HandleHit(*hit);
    return hit.has_value();
}

// Asks the data container of any living shooter, whereas IsOwnPlayer needs a
// NetworkedEntityPlayer. BulletHandler hands out tracers by this one; reports and hit markers go
// by the other.
bool BulletData::IsLocalPlayer() const {
    return attackerEntity && attackerEntity->dataContainer.spectatorEntity.isLocalOwner;
}

Vector3 BulletData::GetNextPos() const {
    // The drop is the same in every tick: bullets fly a straight line that sags, not a parabola.
    const float tick = Settings::GetInstance().TickrateDelta;
    // The direction is not normalised here, so its length scales the speed. With a gravity of 10
    // and a tick of 0.02 seconds, each tick lowers the bullet by 0.004 units, which makes 0.2
    // after 50 ticks.
    return currentPos + moveDirection * (bulletSpeed * tick) + Engine::Physics::Gravity() * (tick * tick);
}

void BulletData::MoveTracer(Vector3 point, float flown) const {
    if (!tracer || flown <= kTracerStart) return;
    // Placed before it is switched on, so that the trail does not start from where the tracer was
    // last used.
    tracer->GetTransform().SetPose(point, LookRotation(moveDirection));
    // The point near the muzzle is added just once, when the tracer lights up.
    if (tracer->GetGameObject().IsActiveSelf()) return;
    tracer->GetGameObject().SetActive(true);
    tracer->AddPosition(startPos + moveDirection * kTracerTail);
}

void BulletData::HandleHit(const Engine::RaycastHit& hit) const {
    if (hit.collider->Layer() == LayerManager::GetPlayerLayer(attackerEntity->GetEffectiveSide())) {
        HandlePlayerHit(hit);
        if (IsOwnPlayer(attackerEntity)) ShowHitMarker();
    } else if (attackerEntity->IsClient()) {
        HandleObjectHit(hit);
    }
}

void BulletData::HandlePlayerHit(const Engine::RaycastHit& hit) const {
    const auto victim = hit.Root().GetComponent<NetworkedEntityLiving>();
    if (!victim || victim == attackerEntity) return;
    // Comes before the team check, so things without a body are hit whichever team they belong to.
    if (!HasBody(*victim)) return HandleSpecialHit(*victim, hit);
    const bool teamMate = attackerEntity->dataContainer.entityData.teamID == victim->dataContainer.entityData.teamID;
    if (teamMate || !HasBody(*attackerEntity)) return;

    ApplyHitEffects(*victim, DetermineHitType(hit), hit);
    if (attackerEntity->IsClient()) SpawnHitEffects(*victim, hit);
}

void BulletData::HandleSpecialHit(const NetworkedEntityLiving& victim, const Engine::RaycastHit& hit) const {
    // Goes through ReportHit alone: a bullet that is not the own player's has no effect on such a
    // target here.
    ReportHit(victim, HitType::DEFAULT, hit.point);
}

HitType BulletData::DetermineHitType(const Engine::RaycastHit& hit) {
    // The collider's name decides the hit type, so renaming a collider in the content can change
    // the damage.
    return HitTypeHelper::GetHitType(hit.collider->Name());
}

void BulletData::ApplyHitEffects(NetworkedEntityLiving& victim, HitType hitType, const Engine::RaycastHit& hit) const {
    if (attackerEntity->IsClient()) {
        // The push follows the segment of this tick, drop included, and its length grows with the
        // bullet's speed.
        if (const auto body = hit.GetRigidbody()) victim.SetLastHit(body, nextPos - currentPos);
        ReportHit(victim, hitType, hit.point);
    } else if (attackerEntity.As<NetworkedEntityBot>()) {
        DealDamage(victim, hitType, hit.point);
    }
}

void BulletData::HandleObjectHit(const Engine::RaycastHit& hit) const {
    const auto surface = hit.collider->GetComponent<ObjectMaterial>();
    attackerEntity->WorldObj->SpawnFXByPath(hit.point, hit.normal, hit.GetTransform(),
                                            ImpactEffect(surface ? surface->GetMaterialType() : MaterialType::NONE));
}

void BulletData::DealDamage(NetworkedEntityLiving& victim, HitType hitType, Vector3 point) const {
    const auto* gun = itemStack.GetItemAs<ItemGun>();
    // The record carries the item, which is how DamageEvent::GetWeapon finds the weapon later.
    const auto shot = std::make_shared<NetHitInfoItem>(frameNumber, itemStack.GetItem(), itemStack.skinID, kZero,
                                                       gun ? gun->pelletCount : 1);
    victim.AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attackerEntity, shot, hitType),
                            shot->GetDamage(hitType, Distance(startPos, point)));
}

void BulletData::ReportHit(const NetworkedEntityLiving& victim, HitType hitType, Vector3 point) const {
    const auto input = InputListener::GetInstance();
    // Each client flies the same bullet, but only the shooter's own may report it, or one hit
    // would arrive several times.
    if (!input || !IsOwnPlayer(attackerEntity)) return;
    // No damage figure is sent, only what was hit, where, in which frame and with which item.
    input->AddHit({.targetNetworkID = victim.networkID,
                   .hitType = hitType,
                   .frameNumber = frameNumber,
                   .itemID = itemStack.itemID,
                   .pos = point});
}

void BulletData::SpawnHitEffects(const NetworkedEntityLiving& victim, const Engine::RaycastHit& hit) const {
    const std::string_view path =
        dynamic_cast<const NetworkedEntityVehicle*>(&victim) ? "Prefabs/Impacts/Metal" : "Prefabs/Impacts/Blood";
    // Captures copies and not the bullet, so the callback does not depend on the bullet still
    // existing when it runs. The path views a string literal, which lives as long as the program.
    const auto spawn = [world = attackerEntity->WorldObj, point = hit.point, normal = hit.normal,
                        parent = Ref<Transform>(hit.GetTransform()), path](const Asset<Template>& effect) {
        if (!world) return;
        effect ? world->SpawnFX(effect, point, normal, parent) : world->SpawnFXByPath(point, normal, parent, path);
    };
    const Skin* skin = GameManager::GetInstance()->GetSkinManager().GetSkinByID(itemStack.skinID);
    if (const auto* weaponSkin = dynamic_cast<const SkinWeapon*>(skin); weaponSkin && itemStack.skinID != 0) {
        weaponSkin->GetHitEffect(spawn);
    } else {
        // An empty asset makes the callback load the effect by its path.
        spawn({});
    }
}

}  // namespace Torvane
