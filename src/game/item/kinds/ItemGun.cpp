/*
 * Runs a gun as timed actions on its holder, with its progress kept in the stack's round count and
 * flags. An attack edits a copy of the stack at once and queues an action; the callbacks of later
 * steps look up the held stack again and edit it in place. A shot leads to BeginCharge and
 * CompleteCharge for a hand-cycled gun, and a reload leads to CompleteReload. TryReload and
 * BeginCharge queue nothing while another action is current, which keeps the steps in sequence.
 */
#include "game/item/kinds/ItemGun.h"

#include <algorithm>

#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"

namespace Torvane {
namespace {

using enum EnumGunAnimType;

/// What a steadier stance leaves of the recoil.
struct Bracing {
    // Serves both as a set of factors and as the running recoil they are multiplied into.
    float multiplier, x, y;
};
constexpr Bracing kAiming{0.85f, 0.3f, 0.15f};
constexpr Bracing kCrouching{0.85f, 0.7f, 1};

/// Only players run out of rounds, and only where the mode counts them.
bool UsesAmmunition(const NetworkedEntity& entity) {
    return dynamic_cast<const NetworkedEntityPlayer*>(&entity) && !entity.GameMode->IsUnlimitedAmmo();
}

}  // namespace

void ItemGun::Describe(Fields<ItemGun>& fields) {
    fields.Inherit<ItemEquipment>();
    fields("magSize", &ItemGun::magSize);
    fields("reloadDelay", &ItemGun::reloadDelay);
    fields("shootDelay", &ItemGun::shootDelay);
    fields("rechargeDelay", &ItemGun::rechargeDelay);
    fields("reloadAnimName", &ItemGun::reloadAnimName);
    fields("damageBase", &ItemGun::damageBase);
    fields("zoom", &ItemGun::zoom);
    fields("effectiveRange", &ItemGun::effectiveRange);
    fields("maxRange", &ItemGun::maxRange);
    fields("recoilDuration", &ItemGun::recoilDuration);
    fields("maxRecoilX", &ItemGun::maxRecoilX);
    fields("maxRecoilY", &ItemGun::maxRecoilY);
    fields("recoilSpeed", &ItemGun::recoilSpeed);
    fields("retailMultiplier", &ItemGun::retailMultiplier);
    fields("bulletSpreadBase", &ItemGun::bulletSpreadBase);
    fields("bulletSpreadNotAiming", &ItemGun::bulletSpreadNotAiming);
    fields("bulletSpreadRunning", &ItemGun::bulletSpreadRunning);
    fields("bulletSpreadFalling", &ItemGun::bulletSpreadFalling);
    fields("maxSpreadLevel", &ItemGun::maxSpreadLevel);
    fields("spreadIncreaseAmount", &ItemGun::spreadIncreaseAmount);
    fields("spreadRecoveryRate", &ItemGun::spreadRecoveryRate);
    fields("bulletSpeed", &ItemGun::bulletSpeed);
    fields("isBolty", &ItemGun::isBolty);
    fields("isShotgun", &ItemGun::isShotgun);
    fields("pelletCount", &ItemGun::pelletCount);
    fields("isPrimary", &ItemGun::isPrimary);
    fields("allowedScopes", &ItemGun::allowedScopes);
    fields("itemAmmo", &ItemGun::itemAmmo);
}

ItemUniversalData ItemGun::OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                        const InputFrameBase& inputFrame) const {
    switch (inputFrame.actionID) {
        case Constraints::ACTION_ATTACK:
            // Emptiness is tested before the charge, so an empty gun clicks even when its bolt has
            // not been worked. A loaded but uncharged gun does nothing here.
            if (IsEmpty(stack)) {
                if (const auto visual = entity.GetRenderer().As<RendererEntityHumanoid>()) visual->DryFire();
            } else if (IsCharged(stack)) {
                Shoot(stack, entity);
                StartRecoil(entity, inputFrame.IsAiming());
            }
            break;
        case Constraints::ACTION_RELOAD:
            // A gun that still has rounds but is not charged works its bolt or pump instead of
            // reloading; a further reload input can then fill it.
            IsCharged(stack) || IsEmpty(stack) ? TryReload(stack, entity) : BeginCharge(entity);
            break;
        case Constraints::ACTION_CHARGE: BeginCharge(entity); break;
        default: break;
    }
    return stack;
}

bool ItemGun::IsCharged(const ItemUniversalData& stack) const {
    // Guns that cycle themselves count as charged whatever their flags say, which also makes
    // BeginCharge a no-op for them.
    return !IsHandCycled() || (stack.GetEnumType(CHARGED) && !stack.GetEnumType(CHARGING));
}

const ItemAmmo* ItemGun::GetItemAmmo() const { return itemAmmo.Get(); }

const ItemUniversalData& ItemGun::GetAmmoStack(NetworkedEntity& entity) const {
    const ItemUniversalData* slot = FindAmmoSlot(entity);
    return slot ? *slot : Constraints::DEFAULT_ITEM_STACK;
}

// Returns a pointer into the inventory itself so that LoadRounds can take rounds from the slot.
// Slots that have run down to zero are passed over, and an entity that isn't a humanoid has none.
ItemUniversalData* ItemGun::FindAmmoSlot(NetworkedEntity& entity) const {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&entity);
    if (!humanoid || !itemAmmo) return nullptr;
    PlayerInventory& inventory = humanoid->Inventory();
    const std::uint8_t ammoID = itemAmmo->itemID;
    for (int index = 0; index < inventory.GetInventoryLength(); ++index) {
        ItemUniversalData& slot = inventory.GetInventoryAt(index);
        if (slot.itemID == ammoID && slot.stackSize > 0) return &slot;
    }
    return nullptr;
}

// The caller must have checked that a round is loaded, or the count would drop below zero. The
// stack is the caller's copy, and the change takes effect through the value that OnItemAction
// returns.
void ItemGun::Shoot(ItemUniversalData& stack, NetworkedEntity& entity) const {
    --stack.loadedBullets;
    if (IsHandCycled()) stack.UnsetEnumType(CHARGED);
    if (IsEmpty(stack)) stack.UnsetEnumType(RELOADED);
    // The callback captures the entity but not the stack, which is a local copy that is gone by
    // the time the delay ends.
    entity.AddAction({Constraints::ACTION_ATTACK, shootDelay, [&entity] { BeginCharge(entity); }});
    if (const auto server = entity.WorldObj.As<WorldServer>()) server->AddSoundEvent({"shoot", entity.GetPos()});
}

void ItemGun::StartRecoil(const NetworkedEntity& entity, bool isAiming) const {
    const auto* player = dynamic_cast<const NetworkedEntityPlayer*>(&entity);
    const auto camera = CameraController::GetInstance();
    // Recoil moves the camera of this machine, so shots by bots and by other players must not
    // reach it.
    if (!player || !player->IsLocalOwner || !camera) return;

    Bracing recoil{retailMultiplier, maxRecoilX, maxRecoilY};
    const auto brace = [&recoil](Bracing by) {
        recoil = {recoil.multiplier * by.multiplier, recoil.x * by.x, recoil.y * by.y};
    };
    // The two stances combine. With the default values, aiming while crouched leaves x at 5 * 0.3
    // * 0.7 = 1.05, y at 2 * 0.15 * 1 = 0.3 and the multiplier at 5 * 0.85 * 0.85, about 3.6.
    if (isAiming) brace(kAiming);
    if (EnumEntityState{entity.dataContainer.entityData.stateID} == EnumEntityState::Crouch) brace(kCrouching);
    camera->StartRecoil(recoilDuration, recoil.x, recoil.y, recoilSpeed, recoil.multiplier);
}

void ItemGun::BeginCharge(NetworkedEntity& entity) {
    const ItemUniversalData* stack = HeldStack(entity);
    const ItemGun* gun = stack ? stack->GetItemAs<ItemGun>() : nullptr;
    // After a shot this is reached for every gun, so the charge test ends it for those that need
    // no cycling. The test for a current action keeps a pump from starting over a reload.
    if (!gun || gun->IsCharged(*stack) || entity.GetCurrentAction()) return;
    entity.AddAction({Constraints::ACTION_CHARGE, gun->rechargeDelay, [&entity] { CompleteCharge(entity); }});
}

void ItemGun::CompleteCharge(NetworkedEntity& entity) {
    ItemUniversalData* stack = HeldStack(entity);
    if (stack && stack->GetItemAs<ItemGun>()) stack->UnsetEnumType(CHARGING).SetEnumType(CHARGED);
}

void ItemGun::TryReload(const ItemUniversalData& stack, NetworkedEntity& entity) const {
    if (entity.GetCurrentAction() || stack.loadedBullets >= magSize) return;
    // Checking for rounds before the delay spares a player a reload that could load nothing.
    // LoadRounds looks again afterwards, as the inventory may have changed by then.
    if (UsesAmmunition(entity) && GetAmmoStack(entity).IsNull()) return;
    entity.AddAction({Constraints::ACTION_RELOAD, reloadDelay, [&entity] { CompleteReload(entity); }});
}

void ItemGun::CompleteReload(NetworkedEntity& entity) {
    ItemUniversalData* stack = HeldStack(entity);
    const ItemGun* gun = stack ? stack->GetItemAs<ItemGun>() : nullptr;
    // When no ammunition is left, this leaves the flags as they were and also ends a shotgun's
    // chain of shells.
    if (!gun || !gun->LoadRounds(*stack, entity)) return;
    stack->UnsetEnumType(REALOADING).SetEnumType(RELOADED);
    if (!gun->isShotgun) return;
    // The next shell; only when there is none, the pump.
    gun->TryReload(*stack, entity);
    // With a magazine of 5 and 3 shells loaded, the first pass makes 4 and queues another reload,
    // so this call finds an action running and returns. The next pass makes 5, TryReload declines,
    // and the pump is worked if the gun is uncharged.
    BeginCharge(entity);
}

bool ItemGun::LoadRounds(ItemUniversalData& stack, NetworkedEntity& entity) const {
    // The slot may hold another, fuller gun than the one whose reload began.
    int rounds = std::clamp(magSize - stack.loadedBullets, 0, isShotgun ? 1 : int{magSize});
    if (UsesAmmunition(entity)) {
        ItemUniversalData* ammo = FindAmmoSlot(entity);
        if (!ammo) return false;
        // Only the first matching slot is drawn on: a magazine of 30 holding 12 wants 18, but a
        // slot of 10 gives 10 and is left at zero, even if another slot has more.
        rounds = std::min<int>(rounds, ammo->stackSize);
        ammo->stackSize -= static_cast<std::uint8_t>(rounds);
    }
    stack.loadedBullets += static_cast<std::uint8_t>(rounds);
    return true;
}

}  // namespace Torvane
