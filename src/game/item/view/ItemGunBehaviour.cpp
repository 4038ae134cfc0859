/*
 * Drives a held gun: the stack handed over each frame sets its scope and skin, and `PlayShootFX`
 * turns a shot into bullets. For a client's attacker `ShowShot` runs first and, unless the gun is
 * cycled by hand, raises `spreadLevel` and throws the shutters back. `Update` then lets the spread
 * recover, moves the shutters home and removes a stale flash; on a server copy it does nothing.
 * `GetAccuracy` reads the same `spreadLevel`, so the order within a shot matters.
 */
#include "game/item/view/ItemGunBehaviour.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/AssetsManager.h"
#include "game/core/content/Skin.h"
#include "game/core/content/SkinManager.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/view/ModelItemGun.h"
#include "game/presentation/rig/HumanoidIK.h"

namespace Torvane {
namespace {

constexpr double kFlashLifetime = 0.2;  ///< Seconds after the last shot.
// Multiplied by the frame time: at 60 frames per second a step is 15 / 60 = 0.25, so a shutter
// covers a quarter of its remaining way in each frame.
constexpr float kShutterReturnRate = 15;
/// Seconds without a request after which the trigger counts as let go.
constexpr double kTriggerRelease = 0.1;
constexpr double kShellFallTime = 0.55;  ///< Seconds.
constexpr Engine::AudioSettings kShellSound{.volume = 0.35f, .minDistance = 1.5f, .maxDistance = 10};
/// Through a scope of this power or more, the gun's own barrel and the hands on it would show in the lens.
constexpr int kFirstMagnifyingScope = 2;
/// A scope that has shrunk to this is nearly at the eye.
constexpr float kLookThroughScale = 0.3f;

/// Bots do not aim down their sights; they have one spread for each kind of weapon.
constexpr float kBotSpreadBoltAction = 0.1f;
constexpr float kBotSpreadGun = 0.5f;
constexpr float kBotSpreadOther = 0.2f;

}  // namespace

void ScopeData::Describe(Fields<ScopeData>& fields) {
    fields("scopeID", &ScopeData::scopeID);
    fields("aimPos", &ScopeData::aimPos);
    fields("offset", &ScopeData::offset);
}

// Runtime state such as `spreadLevel`, `scopeID` and `lastDryFireTime` is not registered; it comes
// from shots and from the held stack.
void ItemGunBehaviour::Describe(Fields<ItemGunBehaviour>& fields) {
    fields.Inherit<ItemWeaponBehaviour>();
    fields("shellSpawner", &ItemGunBehaviour::shellSpawner);
    fields("muzzleFlashPrefab", &ItemGunBehaviour::muzzleFlashPrefab);
    fields("scaleMin", &ItemGunBehaviour::scaleMin);
    fields("scaleMax", &ItemGunBehaviour::scaleMax);
    fields("force", &ItemGunBehaviour::force);
    fields("insertMag", &ItemGunBehaviour::insertMag);
    fields("removeMag", &ItemGunBehaviour::removeMag);
    fields("audioClipRecharge", &ItemGunBehaviour::audioClipRecharge);
    fields("audioClipDryFire", &ItemGunBehaviour::audioClipDryFire);
    fields("audioClipShell", &ItemGunBehaviour::audioClipShell);
    fields("scopesData", &ItemGunBehaviour::scopesData);
    fields("knockBackStrength", &ItemGunBehaviour::knockBackStrength);
    fields("knockBackSpeed", &ItemGunBehaviour::knockBackSpeed);
    fields("knockBackRotXMin", &ItemGunBehaviour::knockBackRotXMin);
    fields("knockBackRotXMax", &ItemGunBehaviour::knockBackRotXMax);
    fields("knockBackRotYMin", &ItemGunBehaviour::knockBackRotYMin);
    fields("knockBackRotYMax", &ItemGunBehaviour::knockBackRotYMax);
    fields("knockBackRotZMin", &ItemGunBehaviour::knockBackRotZMin);
    fields("knockBackRotZMax", &ItemGunBehaviour::knockBackRotZMax);
    fields("knockBackMulAim", &ItemGunBehaviour::knockBackMulAim);
    fields("lerpSpeed", &ItemGunBehaviour::lerpSpeed);
    fields("lerpSpeedSwing", &ItemGunBehaviour::lerpSpeedSwing);
}

void ItemGunBehaviour::Start() {
    ItemWeaponBehaviour::Start();
    if (!originTransform) Log::Error("Aim Transform is null");
    if (!audioSource && !IsServerCopy()) Log::Error("Audio Source is null");
}

void ItemGunBehaviour::Update() {
    if (IsServerCopy()) return;
    // The reference is emptied as the flash is destroyed, so the next shot instantiates a new one
    // instead of touching the old.
    if (_muzzleFlash && Time::Now() - lastShootTime > kFlashLifetime) Destroy(std::exchange(_muzzleFlash, {}));
    HandleShutterIK();
    if (const ItemGun* gun = GetItemGun())
        spreadLevel = Clamp(spreadLevel - gun->spreadRecoveryRate * Time::Delta(), 0, gun->maxSpreadLevel);
}

void ItemGunBehaviour::UpdateStackData(const ItemUniversalData& stack) {
    itemStack = stack;
    // This runs every frame, so scope and skin are touched only when they change. Scope 0 takes
    // the mounted scope off, whereas skin 0 is ignored and leaves the present model in place.
    if (stack.scopeID != scopeID) SetScope(stack.scopeID);
    if (stack.skinID != 0 && stack.skinID != skinID) {
        // Recorded before the routine starts, or the next frame would see a difference again and
        // start a second one.
        skinID = stack.skinID;
        StartRoutine(SetSkinDelayed(skinID));
    }
}

void ItemGunBehaviour::PlayShootFX(NetworkedEntityLiving& attacker, Vector3 direction) {
    if (attacker.IsClient()) ShowShot();
    const ItemGun* gun = GetItemGun();
    const std::uint8_t pellets = gun ? gun->pelletCount : 1;
    // One registration covers the whole shot: a gun with 8 pellets records the number 8 once, and
    // its 8 bullets carry the same frame number.
    const std::uint32_t frameNumber = RegisterShot(attacker, pellets);
    const auto* humanoid = dynamic_cast<const NetworkedEntityHumanoid*>(&attacker);
    // Read after `ShowShot`, so a shot already includes its own increase. With a base of 1 and an
    // increase of 0.5, the first aimed shot spreads by 1.5 if the maximum level allows it.
    const float spread = humanoid ? GetAccuracy(*humanoid) : 0;
    for (int pellet = 0; pellet < pellets; ++pellet)
        FireBullet(attacker, Utils::RandomDirection(direction, spread), frameNumber);
    lastShootTime = Time::Now();
}

void ItemGunBehaviour::PlaySound(std::string_view soundType) {
    if (!ThisHumanoidIK || !ThisHumanoidIK->GetAudioSource()) return;
    ItemWeaponBehaviour::PlaySound(soundType);
    if (soundType == "insert_mag") ThisHumanoidIK->PlaySound(insertMag);
    if (soundType == "take_mag") ThisHumanoidIK->PlaySound(removeMag);
    if (soundType == "recharge") ThisHumanoidIK->PlaySound(audioClipRecharge);
}

float ItemGunBehaviour::GetAccuracy(const NetworkedEntityHumanoid& humanoid) const {
    const ItemGun* gun = GetItemGun();
    // Bots are tested first because they are humanoids too; their spread is fixed and ignores
    // `spreadLevel`, aiming and movement.
    if (dynamic_cast<const NetworkedEntityBot*>(&humanoid)) {
        if (!gun) return kBotSpreadOther;
        return gun->isBolty ? kBotSpreadBoltAction : kBotSpreadGun;
    }
    const EntityUniversalData& state = humanoid.dataContainer.entityData;
    if (!gun || state.IsNull()) return 0;

    // The parts add up: base 1, level 0.5, not aiming 2 and running 1 give 4.5. Falling and
    // running never add together, since `stateID` holds one state.
    float spread = gun->bulletSpreadBase + spreadLevel;
    if (!state.IsAiming()) spread += gun->bulletSpreadNotAiming;
    if (EnumEntityState{state.stateID} == EnumEntityState::Fall) spread += gun->bulletSpreadFalling;
    if (EnumEntityState{state.stateID} == EnumEntityState::Run) spread += gun->bulletSpreadRunning;
    return spread;
}

void ItemGunBehaviour::TryToSpawnShell() {
    if (!shellSpawner) return;
    shellSpawner->Emit(1);
    // Fixed when the shell leaves, one unit to the right of the muzzle and one down, so the sound
    // stays there even if the holder walks on.
    const Vector3 landing = GetOriginPos() + GetTransform().Right() + kDown;
    After(kShellFallTime, [this, landing] { Engine::PlayClipAtPoint(audioClipShell, landing, kShellSound); });
}

void ItemGunBehaviour::DryFire() {
    // Each call stores its own time, so the gap runs from the last request and not from the last
    // click. Requests 0.02 seconds apart stay silent however long the trigger is held; after a
    // pause of 0.15 the next one clicks. The initial minus infinity lets the first pull click.
    const bool isNewPull = Time::Now() - std::exchange(lastDryFireTime, Time::Now()) > kTriggerRelease;
    if (isNewPull && ThisHumanoidIK) ThisHumanoidIK->PlaySound(audioClipDryFire);
}

const ItemGun* ItemGunBehaviour::GetItemGun() const { return dynamic_cast<const ItemGun*>(ThisItem); }

void ItemGunBehaviour::SetScope(std::uint8_t id) {
    // Stored even when no model is found below; otherwise `UpdateStackData` would repeat the
    // search every frame.
    scopeID = id;
    Destroy(std::exchange(scopeGM, {}));
    if (id == 0) return;
    const auto model = AssetsManager::GetInstance()->GetObjectPoolItem(fmt::format("Prefabs/Scopes/Scope {}x", id));
    if (!model) return;
    scopeGM = Mount(model);
    // Without an entry for this gun, the scope stays where its template places it.
    if (const ScopeData* placement = GetScopeData(id)) scopeGM->GetTransform().SetLocalPosition(placement->offset);
}

void ItemGunBehaviour::SetScopeScale(float scale) const {
    // Unless the head is hidden, the scale becomes 1, which gives the scope its full length and
    // brings the gun and body back.
    if (!ThisHumanoidIK || !ThisHumanoidIK->IsHeadHidden()) scale = 1;
    ClearSightLine(scale);
    if (!scopeGM || scopeID <= 1) return;
    Transform& scope = scopeGM->GetTransform();
    const Vector3 size = scope.LocalScale();
    // The length is derived from the width and not from the present length, so repeated calls do
    // not compound: width 1 at scale 0.25 gives 0.25 every time. It relies on the scope's template
    // being scaled equally along x and z.
    scope.SetLocalScale({size.x, size.y, size.x * scale});
}

void ItemGunBehaviour::ClearSightLine(float scopeScale) const {
    if (!modelItem) return;
    // A reload brings the gun and hands back into view even at the eye. Otherwise a scale of 0.25
    // hides them behind scope 4 but not behind scope 1.
    const bool looksThrough = scopeScale < kLookThroughScale && !ThisHumanoidIK->isReloading;
    const bool lensOnly = looksThrough && scopeID >= kFirstMagnifyingScope;
    modelItem->GetGameObject().SetActive(!lensOnly);
    ThisHumanoidIK->SetBodyHidden(lensOnly);
    const auto model = GetModelItemGun();
    // Depends on the mounted scope alone, not on its scale, so a scope of power 1 replaces the
    // iron sights as well.
    if (model && model->ironSights) model->ironSights->SetActive(!scopeGM);
}

const ScopeData* ItemGunBehaviour::GetScopeData(std::uint8_t id) const {
    const auto found = std::ranges::find(scopesData, id, &ScopeData::scopeID);
    return found == scopesData.end() ? nullptr : &*found;
}

Vector3 ItemGunBehaviour::GetAimPosWithOffset(Vector3 offset) const {
    const ScopeData* placement = GetScopeData(scopeID);
    return placement ? placement->aimPos : offset;
}

Routine ItemGunBehaviour::SetSkinDelayed(std::uint16_t id) {
    co_await WaitForEndOfFrame();
    const Skin* skin = GameManager::GetInstance()->GetSkinManager().GetSkinByID(id);
    if (!skin) co_return;
    // The model may arrive after the view is gone or the skin has changed again. If skin 3 is
    // requested, then skin 5, a late model of skin 3 fails the comparison with `skinID` and is
    // dropped.
    skin->GetModel(Engine::WhileAlive(*this, [this, id](const Asset<Template>& model) {
        if (model && id == skinID) ReplaceModel(model);
    }));
}

void ItemGunBehaviour::ShowShot() {
    PlayShootClip();
    ShowMuzzleFlash();
    // A gun that is cycled by hand ejects its shell then, and has time to settle.
    const ItemGun* gun = GetItemGun();
    if (!gun || gun->IsHandCycled()) return;
    spreadLevel = Clamp(spreadLevel + gun->spreadIncreaseAmount, 0, gun->maxSpreadLevel);
    if (const auto model = GetModelItemGun()) model->AddOffset();
    TryToSpawnShell();
}

void ItemGunBehaviour::ShowMuzzleFlash() {
    if (!muzzleFlashPrefab) return;
    // Shots that follow within the flash's lifetime reuse the same instance and restart it.
    if (!_muzzleFlash) _muzzleFlash = Instantiate(muzzleFlashPrefab, Origin());
    Transform& flash = _muzzleFlash->GetTransform();
    // One random factor scales all three axes, so the flash keeps its proportions, while the
    // random roll below varies its look.
    flash.SetLocalScale(kOne * Random::Range(scaleMin, scaleMax));
    flash.SetLocalPose(kZero, Euler(0, 180, static_cast<float>(Random::Range(-360, 360))));
    // Its particles burst when they are enabled.
    _muzzleFlash->SetActive(false);
    _muzzleFlash->SetActive(true);
}

void ItemGunBehaviour::HandleShutterIK() const {
    const Ref<ModelItemGun> model = GetModelItemGun();
    if (!model) return;
    const Ref<Transform> hand = ThisHumanoidIK ? ThisHumanoidIK->shutterIK : nullptr;
    const bool heldByHand = ThisHumanoidIK && ThisHumanoidIK->isReloading;
    // During a reload a step of 1 puts the part exactly at its target, so it does not lag behind
    // the hand; at other times it eases there.
    const float step = heldByHand ? 1 : Time::Delta() * kShutterReturnRate;
    for (const ModelItemGunShutter& part : model->GetShutters()) {
        if (!part.shutter) continue;
        const Vector3 position = part.shutterLocalPos + (hand && part.keepPos ? hand->LocalPosition() : kZero);
        // A part that does not turn with the hand is brought to the identity rotation, so its
        // closed position must be modelled with no local rotation.
        const Quaternion rotation = hand && part.keepRot ? hand->LocalRotation() : kIdentity;
        part.shutter->SetLocalPose(Lerp(part.shutter->LocalPosition(), position, step),
                                   Lerp(part.shutter->LocalRotation(), rotation, step));
    }
}

void ItemGunBehaviour::ReplaceModel(const Asset<Template>& model) {
    Destroy(GetGameObject().Find("Model"));
    GameObject& replacement = Mount(model);
    // The next skin change finds the model by this name, and `modelItem` must point at the
    // replacement for the shutters and sights to work.
    replacement.SetName("Model");
    modelItem = replacement.GetComponentInChildren<ModelItemGun>();
}

GameObject& ItemGunBehaviour::Mount(const Asset<Template>& part) const {
    GameObject& copy = Instantiate(part, GetTransform());
    // A new part comes with its template's layers, so a server copy must move it and its children
    // to the server's.
    if (IsServerCopy()) LayerManager::ChangeLayersToServerRecursively(copy);
    return copy;
}

bool ItemGunBehaviour::IsServerCopy() const {
    // The side is read from the parent's layer; a view without a parent counts as a client's.
    const Ref<GameObject> holder = GetGameObject().Parent();
    return holder && LayerManager::IsServerLayer(holder->Layer());
}

}  // namespace Torvane
