/*
 * Holds the shot-making steps that gun and melee views share. A derived `PlayShootFX` calls
 * `RegisterShot` first and passes the frame number it returns to `FireBullet`, which ties the
 * bullets to the attacker's input. Both steps read `itemStack` and `GetOriginPos`, so the stack
 * must be up to date before a shot.
 */
#include "game/item/view/ItemWeaponBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/ballistics/BulletData.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/item/view/ModelItemGun.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr float kPitchVariation = 0.1f;

}  // namespace

void ItemWeaponBehaviour::Describe(Fields<ItemWeaponBehaviour>& fields) {
    fields.Inherit<ItemBehaviour>();
    fields("shootClips", &ItemWeaponBehaviour::shootClips);
    fields("aimingOffset", &ItemWeaponBehaviour::aimingOffset);
    fields("aimBlockedOffset", &ItemWeaponBehaviour::aimBlockedOffset);
    fields("aimBlockedOffsetRot", &ItemWeaponBehaviour::aimBlockedOffsetRot);
    fields("runningOffsetPos", &ItemWeaponBehaviour::runningOffsetPos);
    fields("runningOffsetRot", &ItemWeaponBehaviour::runningOffsetRot);
    fields("swingOffsetPos", &ItemWeaponBehaviour::swingOffsetPos);
    fields("swingOffsetRot", &ItemWeaponBehaviour::swingOffsetRot);
    fields("aimingSmoothTime", &ItemWeaponBehaviour::aimingSmoothTime);
}

// Taken from the origin's object, or from the view's own when no origin is set.
void ItemWeaponBehaviour::Awake() { audioSource = Origin().GetGameObject().GetComponent<Engine::AudioSource>(); }

void ItemWeaponBehaviour::PlaySound(std::string_view) {
    // Gives a pitch between 0.9 and 1.1, so repeated sounds differ slightly.
    if (audioSource) audioSource->pitch = 1 + Random::Range(-kPitchVariation, kPitchVariation);
}

Ref<ModelItemGun> ItemWeaponBehaviour::GetModelItemGun() const { return modelItem.As<ModelItemGun>(); }

void ItemWeaponBehaviour::PlayShootClip() const {
    if (!audioSource || !audioSource->IsActiveAndEnabled() || shootClips.empty()) return;
    audioSource->PlayOneShot(
        shootClips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(shootClips.size())))]);
}

std::uint32_t ItemWeaponBehaviour::RegisterShot(NetworkedEntityLiving& attacker, std::uint8_t pellets) const {
    auto* player = dynamic_cast<NetworkedEntityPlayer*>(&attacker);
    // Bots and other non-players have no input frames here, and a client does not play those of
    // other players; both cases yield 0. The owning client and the server go on to read the frame
    // number.
    if (!player || (player->IsClient() && !player->IsLocalOwner)) return 0;
    const std::uint32_t frameNumber = player->Replication().GetInputFrame().frameNumber;
    if (player->IsServer()) {
        // Records the stack, muzzle position and pellet count as they are at the shot, since the
        // player may move or change items before a report arrives.
        player->DamageHandler().Add(std::make_shared<NetHitInfoItem>(frameNumber, itemStack.GetItem(), itemStack.skinID,
                                                                     GetOriginPos(), pellets));
    }
    return frameNumber;
}

void ItemWeaponBehaviour::FireBullet(NetworkedEntityLiving& attacker, Vector3 direction,
                                     std::uint32_t frameNumber) const {
    attacker.WorldObj->SpawnBullet(
        BulletData(attacker, itemStack, GetOriginPos(), direction).SetFrameNumber(frameNumber));
}

}  // namespace Torvane
