/*
 * Carries out a humanoid's attack, use, reload, charge and drop, and probes what lies in front of
 * its eye. RenderAction brings the held stack up to date and passes the action on to Attack,
 * Interact or the overload that only shows motion. Attack and Interact run for client and server
 * entities alike and branch on the side where the two differ. The use and aim rays go through
 * CastPastSelf, which keeps them from ending on the humanoid itself, while ProbeAim casts against
 * scenery alone and at intervals.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/geometry/TriangleSet.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/attributes/Needs.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/entity/objects/NetworkedEntityCampfire.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/item/kinds/ItemMelee.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/item/view/ItemMeleeBehaviour.h"
#include "game/network/requests/InventoryAction.h"
#include "game/online/User.h"
#include "game/presentation/humanoid/MeleeStrike.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/rig/HumanoidIK.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kBareHandDamage = 21;
constexpr float kUseReach = 2;
constexpr float kDrinkAmount = 100;
constexpr double kProbeInterval = 0.05;
constexpr double kHintInterval = 0.1;

bool IsWater(const Engine::RaycastHit& hit) { return hit.GetGameObject().Tag() == "Water"; }

/// The label of the touch controls' use button; empty when there is nothing to use.
std::string_view UseHint(const Engine::RaycastHit& hit) {
    // The entity is looked up on the root, so a hit on a child collider finds it too. Water counts
    // only where there is no entity, and a building only where the part that was hit carries the
    // "Interact" tag.
    const auto entity = hit.Root().GetComponent<NetworkedEntity>();
    if (!entity) return IsWater(hit) ? "DRINK" : "";
    if (entity.As<NetworkedEntityItem>()) return "TAKE";
    if (entity.As<NetworkedEntityVehicle>()) return "SEAT";
    if (entity.As<NetworkedEntityCampfire>()) return "COOK";
    return entity.As<NetworkedEntityBuilding>() && hit.GetGameObject().Tag() == "Interact" ? "Interact" : "";
}

/// Whether the interval has passed; if so, the next one starts.
bool IsDue(double& nextTime, double interval) {
    if (Time::Now() < nextTime) return false;
    // Counted from now and not from the missed due time, so a slow frame causes no burst of
    // catching up: with an interval of 0.05, a call at 1.07 for a due time of 1.05 sets the next
    // to 1.12.
    nextTime = Time::Now() + interval;
    return true;
}

}  // namespace

void RendererEntityHumanoid::RenderAction(NetworkedEntity& networkedEntity, std::uint16_t actionID) {
    // Attack and Interact use the rig and the eye without testing them again, so both are required
    // here. Id 0 means that there is no action.
    if (actionID == 0 || isDead || !humanoidIK || !cameraRoot) return;
    humanoidIK->StopRunningAction();
    // Several ticks can pass in one frame, so the hands may not yet show what the last one put into them.
    if (!networkedEntity.IsRiding()) SetCurrentStack(networkedEntity.dataContainer.currentStack);
    switch (actionID) {
        case Constraints::ACTION_ATTACK: Attack(networkedEntity); break;
        case Constraints::ACTION_INTERACT: Interact(networkedEntity); break;
        default: RenderAction(actionID);
    }
}

void RendererEntityHumanoid::RenderAction(std::uint16_t actionID) {
    const auto gun = HeldView().As<ItemGunBehaviour>();
    if (actionID == Constraints::ACTION_RELOAD) StartRoutine(humanoidIK->Reload());
    if (actionID == Constraints::ACTION_CHARGE) StartRoutine(humanoidIK->Recharge());
    // Without a gun an attack shows nothing here, because the punch is part of Swing, which also
    // resolves a blow and needs an entity.
    if (actionID == Constraints::ACTION_ATTACK && gun) humanoidIK->DoKnockBack(gun->knockBackStrength);
}

void RendererEntityHumanoid::Attack(NetworkedEntity& networkedEntity) {
    // Empty hands and blades share the swing, a gun fires, and whatever else is held only plays
    // its use sound.
    if (!HeldView() || HeldBlade()) {
        Swing(networkedEntity);
    } else if (const auto gun = HeldView().As<ItemGunBehaviour>()) {
        if (networkedEntity.IsClient()) humanoidIK->DoKnockBack(gun->knockBackStrength);
        gun->PlayShootFX(dynamic_cast<NetworkedEntityLiving&>(networkedEntity),
                         GetAimPoint(networkedEntity, gun->GetOriginPos()));
    } else {
        humanoidIK->PlaySound(HeldView()->useClip);
    }
}

void RendererEntityHumanoid::DryFire() const {
    if (const auto gun = HeldView().As<ItemGunBehaviour>()) gun->DryFire();
}

const ItemMelee* RendererEntityHumanoid::HeldBlade() const {
    // The view is required as well as the stack, because Swing reads HeldView()->useClip whenever
    // a blade is returned.
    return currentSlot && currentSlot->Item ? currentSlot->Stack.GetItemAs<ItemMelee>() : nullptr;
}

void RendererEntityHumanoid::Swing(NetworkedEntity& networkedEntity) {
    const ItemMelee* blade = HeldBlade();
    humanoidIK->Punch(blade != nullptr);
    if (const auto view = HeldView().As<ItemMeleeBehaviour>()) view->PlaySwing();
    // The blow starts at the humanoid's own eye even while the camera follows it, but it takes the
    // camera's direction. Bare hands are passed as an item too, so that the kill feed has a weapon
    // to go by.
    const MeleeStrike strike{.attacker = networkedEntity,
                             .weapon = blade ? blade : GameManager::GetInstance()->GetItemByID(ItemIds::kBareHands),
                             .damage = blade ? blade->attackDamage : kBareHandDamage,
                             .origin = cameraRoot->Position(),
                             .direction = GetCameraRoot()->Forward()};
    if (strike.Resolve()) humanoidIK->PlaySound(blade ? HeldView()->useClip : audioClipPunch);
}

Vector3 RendererEntityHumanoid::GetAimPoint(const NetworkedEntity& networkedEntity, Vector3 itemOrigin) const {
    const Ref<Transform> eye = GetCameraRoot();
    const LayerMask layers = LayerManager::GetBulletHitLayerMask(networkedEntity.GetEffectiveSide());
    const auto hit = CastPastSelf(eye->Position(), INFINITY, layers);
    // The item lies beside the eye, so its direction is turned towards the point that the eye's
    // ray hits: with the eye at (0, 0, 0), a hit at (0, 0, 10) and the item at (0.3, 0, 0), the
    // result points along (-0.3, 0, 10). With no hit there is nothing to converge on, and the
    // eye's own direction is used.
    return hit ? Normalized(hit->point - itemOrigin) : eye->Forward();
}

void RendererEntityHumanoid::Interact(NetworkedEntity& networkedEntity) const {
    if (networkedEntity.IsClient()) return SoundUse();
    if (networkedEntity.IsRiding() && dynamic_cast<NetworkedEntityPlayer*>(&networkedEntity)) {
        const auto plane = networkedEntity.GetRidingEntity().As<NetworkedEntityVehicleFlight>();
        // A player cannot leave a flight vehicle before its extraction has started. The return
        // below applies either way, so a riding player never uses something outside by the same
        // key press.
        if (!plane || plane->IsExtractionStarted()) networkedEntity.SetRidingEntity({});
        return;
    }
    const auto hit = CastUseRay(Side::SERVER);
    if (!hit) return;
    if (const auto used = hit->Root().GetComponent<NetworkedEntity>()) used->Interact(networkedEntity, *hit);
    if (IsWater(*hit)) networkedEntity.RestoreAttribute<Thirst>(kDrinkAmount);
}

void RendererEntityHumanoid::SoundUse() const {
    const auto hit = CastUseRay(Side::CLIENT);
    if (hit && hit->Root().GetComponent<NetworkedEntityItem>()) humanoidIK->PlaySound(audioClipPickUp);
    if (hit && IsWater(*hit)) humanoidIK->PlaySound(audioClipDrink);
}

void RendererEntityHumanoid::DropCurrentItem(NetworkedEntity& networkedEntity) const {
    auto* player = dynamic_cast<NetworkedEntityPlayer*>(&networkedEntity);
    if (!player || player->IsClient() || !player->GetUser()) return;
    const int slot = player->GetCurrentSlotIndex();
    // The count is the slot's whole stack, so one drop asks for all of it and not for a single
    // piece.
    const InventoryAction drop{.playerID = player->GetUser()->playerID,
                               .isDrop = true,
                               .fromSlotIndex = static_cast<std::uint8_t>(slot),
                               .count = player->Inventory().GetInventoryAt(slot).stackSize};
    drop.Handle(*GameManager::GetInstance(), *player->GameMode);
}

void RendererEntityHumanoid::ProbeAim(const NetworkedEntity& networkedEntity) {
    if (!cameraRoot || !IsDue(nextRaycastCheckTime, kProbeInterval)) return;
    // Without a preview to place, only what is nearer than the end of the held item matters.
    const float length = preview.GetItem() ? preview.GetItem()->distance : collisionLenght;
    const auto scenery = LayerMask::Of(LayerManager::GetPostProcessingLayer(networkedEntity.GetEffectiveSide()));
    if (!probed) probed = std::make_unique<Engine::Geometry::NearbyTriangles>();
    const auto hit =
        Engine::Physics::Raycast(cameraRoot->Position(), GetCameraRoot()->Forward(), length, scenery, probed.get());
    // With a preview the ray may be longer than the held item, so a hit alone does not block the
    // aim: for a preview distance of 5 and an item length of 1, a hit at 3 moves the ghost and
    // leaves AimBlocked false, while a hit at 0.5 does both. Between probes the last result
    // stands.
    AimBlocked = hit && hit->distance < collisionLenght;
    if (hit) preview.MoveTo(networkedEntity, hit->point, currentRotation.y);
}

void RendererEntityHumanoid::UpdateUseHint(const NetworkedEntity& networkedEntity) {
    const auto touch = MobileInput::GetInstance();
    if (!touch || !IsDue(nextMobileInputUpdateTime, kHintInterval)) return;
    std::string_view hint;
    if (networkedEntity.IsRiding()) {
        hint = "EJECT";
    } else if (const auto hit = CastUseRay(Side::CLIENT)) {
        hint = UseHint(*hit);
    }
    // An empty hint passes false, which also covers a ray that met nothing.
    touch->UpdateInteract(!hint.empty(), hint);
}

std::optional<Engine::RaycastHit> RendererEntityHumanoid::CastUseRay(Side side) const {
    const auto hit = CastPastSelf(cameraRoot->Position(), kUseReach, LayerManager::GetInteractLayerMask(side));
    // The strict comparison leaves out a hit at exactly the full reach of 2.
    return hit && hit->distance < kUseReach ? hit : std::nullopt;
}

std::optional<Engine::RaycastHit> RendererEntityHumanoid::CastPastSelf(Vector3 origin, float length,
                                                                       LayerMask layers) const {
    const Vector3 direction = GetCameraRoot()->Forward();
    // Whatever shares this visual's root counts as its own, including a held model, which is
    // parented inside the rig.
    const auto isOwn = [this](const Engine::RaycastHit& hit) { return &hit.Root() == &Root(); };
    auto nearest = Engine::Physics::Raycast(origin, direction, length, layers);
    // One ray is enough in the common case; all hits are gathered only when the nearest one is the
    // humanoid itself.
    if (!nearest || !isOwn(*nearest)) return nearest;
    for (const auto& hit : Engine::Physics::RaycastAll(origin, direction, length, layers))
        if (!isOwn(hit)) return hit;
    return std::nullopt;
}

}  // namespace Torvane
