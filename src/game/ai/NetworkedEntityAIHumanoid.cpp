/*
 * Holds what server-driven humanoids share: keeping the published stack in step with the held one,
 * sitting in a seat, leaving it, and falling by parachute. OnSetRiderEntity starts the fall by
 * setting isParachuteOpened and, on the server, landPos; PublishState then moves the entity a step
 * on each call through Descend until it is close to that point. The movement object is switched
 * off for the ride and stays off for the fall, and Descend switches it on again at landing.
 * Picking things up goes through CanCollect and StackOf, which subclasses combine in their own
 * CollectItem.
 */
#include "game/ai/NetworkedEntityAIHumanoid.h"

#include "engine/navigation/Navigation.h"
#include "game/core/app/Settings.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/item/PlayerInventory.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr float kParachuteHeight = 240;  ///< Leaving a seat above this opens the parachute.
// Bounds x and z separately, so draws fill a square whose corners lie about 141 units from the
// centre.
constexpr int kLandingSpread = 100;
constexpr float kLandedDistance = 1;

const auto kCarbine = ItemUniversalData::Create(6, 1, 0).SetBullets(30).SetScope(1);
const auto kShotgun = ItemUniversalData::Create(11, 1, 0).SetBullets(7).SetScope(1);
const auto kMarksmanRifle = ItemUniversalData::Create(8, 1, 0)
                                .SetBullets(5)
                                .SetScope(4)
                                .SetEnumType(EnumGunAnimType::RELOADED)
                                .SetEnumType(EnumGunAnimType::CHARGED);

}  // namespace

void NetworkedEntityAIHumanoid::PublishState() {
    // The flag is raised only when the stack differs, so an unchanged stack adds nothing to the
    // update.
    if (dataContainer.currentStack != HeldStack()) {
        dataContainer.currentStack = HeldStack();
        dataContainer.entityData.updateType |= UpdateType::CURRENT_ITEM_STACK;
    }
    NetworkedEntityAI::PublishState();

    // The state is rebuilt from the flag on every call. It is read before Descend, so the call
    // that lands still publishes Parachute and the next one publishes None.
    const EnumEntityState state = isParachuteOpened ? EnumEntityState::Parachute : EnumEntityState::None;
    dataContainer.entityData.SetState(static_cast<std::uint8_t>(state));
    if (isParachuteOpened) Descend();
}

void NetworkedEntityAIHumanoid::Descend() {
    Transform& movement = MovementTransform();
    // Covers a fixed share of the remaining way, so the fall slows near the end. With a share of
    // 0.05, 100 units left become 95, then 90.25.
    movement.SetPosition(Lerp(movement.Position(), landPos, Settings::GetInstance().TickrateDelta));
    // Such steps approach landPos without quite meeting it, hence a threshold rather than a test
    // for equality.
    if (Distance(movement.Position(), landPos) >= kLandedDistance) return;
    movement.GetGameObject().SetActive(true);
    isParachuteOpened = false;
}

void NetworkedEntityAIHumanoid::OnSetRiderEntity(Transform* seat) {
    Transform& movement = MovementTransform();
    if (seat) {
        movement.GetGameObject().SetActive(false);
        GetTransform().SetParent(seat);
        GetTransform().SetLocalPose(kZero, kIdentity);
        movement.SetLocalPosition(kZero);
        return;
    }

    // Read before the parent and rotation change, since either can shift the movement transform,
    // and written back afterwards so that the rider leaves where it sat.
    const Vector3 position = movement.Position();
    GetTransform().SetParent(nullptr);
    GetTransform().SetLocalRotation(kIdentity);
    movement.SetPosition(position);
    if (position.y > kParachuteHeight) {
        isParachuteOpened = true;
        // The landing point is random, so the server alone draws it.
        if (IsServer()) landPos = GetLandPosition();
    } else {
        movement.GetGameObject().SetActive(true);
    }
}

Vector3 NetworkedEntityAIHumanoid::GetLandPosition() {
    Vector3 drawn = GetPos();
    drawn.x += static_cast<float>(Random::Range(-kLandingSpread, kLandingSpread));
    drawn.z += static_cast<float>(Random::Range(-kLandingSpread, kLandingSpread));
    drawn.y = kSkyHeight;
    // kZero means that no point was found. The next choice is the navigation point nearest to the
    // draw, and the last is the draw itself at kSkyHeight.
    if (const Vector3 point = FindValidPositionAStar(drawn); point != kZero) return point;
    // Outside the safe zone is still better than hanging in the sky.
    return Engine::Navigation::NearestPoint(Flat(drawn)).value_or(drawn);
}

void NetworkedEntityAIHumanoid::LookAtTarget(Vector3 targetPos) {
    const Vector3 toTarget = targetPos - EyePosition();
    // The body only yaws: a target along +z gives 0 degrees, one along +x gives 90. Pitch is
    // negative upwards, so a target 10 ahead and 10 above the eye gives -45.
    Face(Euler(0, std::atan2(toTarget.x, toTarget.z) * kRadToDeg, 0));
    dataContainer.entityData.SetRotVer(-std::atan2(toTarget.y, Length(Flat(toTarget))) * kRadToDeg);
}

void NetworkedEntityAIHumanoid::OnPayloadMerged(const EntityUniversalData& received) {
    if (IsServer()) return;
    // The received payload only tells which fields came in; their values are taken from the
    // entity's own record.
    const EntityUniversalData& record = dataContainer.entityData;
    if (received.Has(UpdateType::TEAM_ID)) SpawnTeamTag(record);
    if (received.Has(UpdateType::RIDING_ENTITY_NETWORK_ID)) {
        SetRiderEntityDelayed(record.ridingEntityNetworkID, record.ridingSeatNum);
    }
}

void NetworkedEntityAIHumanoid::OnSpectated() {
    NetworkedEntityAI::OnSpectated();
    const auto camera = CameraController::GetInstance();
    if (camera && GetRenderer()) camera->SetTarget(*this, GetRenderer()->GetCameraRoot(), false);
}

// Returns a reference into the inventory, so assigning to it replaces the stack in the slot.
ItemUniversalData& NetworkedEntityAIHumanoid::HeldStack() { return Inventory().GetInventoryAt(currentSlotIndex); }

ItemUniversalData NetworkedEntityAIHumanoid::StackOf(NetworkedEntity& item) {
    if (dynamic_cast<NetworkedEntityItem*>(&item)) return ItemUniversalData::Create(item.dataContainer.currentStack);
    return dynamic_cast<NetworkedEntityItemLootBox*>(&item) ? RollLootBoxGun() : ItemUniversalData();
}

bool NetworkedEntityAIHumanoid::CanCollect(const NetworkedEntity& item) {
    return !item.IsDoomed() && !item.dataContainer.entityData.IsNull();
}

ItemUniversalData NetworkedEntityAIHumanoid::RollLootBoxGun() {
    // With uniform draws from 0 to 1, the carbine has 65 %, the shotgun 0.35 * 0.85 = 29.75 % and
    // the marksman rifle the remaining 5.25 %.
    if (Random::Value() > 0.35f) return kCarbine;
    return Random::Value() > 0.15f ? kShotgun : kMarksmanRifle;
}

}  // namespace Torvane
