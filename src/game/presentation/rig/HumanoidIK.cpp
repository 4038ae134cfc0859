/*
 * Drives a humanoid's body, camera root, held item and hand goals. SetInputs stores movement and
 * aim in the animator's parameters, and Update reads them back to turn the body, bring the pivot
 * to the eye, set the layer weights and move the item. OnAnimatorIK applies the look-at and the
 * hand goals with the weights that Update copied. SetEquipItem swaps the item and picks weights by
 * its kind. Reloads, charges and idle poses play on the pivot's own animator, and EndGunAction
 * puts back what they moved. The parts must have been found in Awake before the rest can work.
 */
#include "game/presentation/rig/HumanoidIK.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Footsteps.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/entity/EntityState.h"
#include "game/item/Item.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/item/view/ItemMeleeBehaviour.h"
#include "game/item/view/ModelItemGun.h"
#include "game/presentation/ItemSlot.h"

namespace Torvane {
namespace {

using Engine::AnimatorCullingMode;

// ApplyWeights sets these layers afresh in each Update, so a weight given to them elsewhere lasts
// only until then.
constexpr int kDefaultLayer = 1;
constexpr int kWeaponLayer = 2;
constexpr int kHandsLayer = 3;

constexpr float kUnarmedLookWeight = 0.5f;
/// The fists stay up this long after a punch, then sink at this rate.
constexpr double kGuardSeconds = 3;
constexpr float kGuardFadeRate = 5;
constexpr float kLeftPunchChance = 0.99f;
constexpr float kItemSettleRate = 5;
constexpr float kWalkVolume = 0.8f;

/// Fills a part that the template has left empty.
template <class T>
void Require(Ref<T>& part, Ref<T> found, std::string_view what) {
    // A part that is already set wins, and the error is logged only if the search came up empty as
    // well.
    if (!part) part = std::move(found);
    if (!part) Log::Error("failed to get {}", what);
}

// A missing ancestor counts as nothing found, so a lost pivot also logs an error for each unset
// part below it.
void RequireBelow(Ref<Transform>& part, const Ref<Transform>& ancestor, std::string_view name) {
    Require(part, ancestor ? Utils::FindDeepChild(*ancestor, name) : nullptr, name);
}

// Does nothing if either end is missing, so a hand goal keeps its former pose when an item has no
// grip for it.
void CopyLocalPose(const Ref<Transform>& from, const Ref<Transform>& to) {
    if (from && to) to->SetLocalPose(from->LocalPosition(), from->LocalRotation());
}

void ClearLocalPose(const Ref<Transform>& transform) {
    if (transform) transform->SetLocalPose(kZero, kIdentity);
}

}  // namespace

void HumanoidIK::Describe(Fields<HumanoidIK>& fields) {
    fields("animatorPivot", &HumanoidIK::animatorPivot);
    fields("pivot", &HumanoidIK::pivot);
    fields("cameraRoot", &HumanoidIK::cameraRoot);
    fields("itemHolder", &HumanoidIK::itemHolder);
    fields("rightHandObj", &HumanoidIK::rightHandObj);
    fields("leftHandObj", &HumanoidIK::leftHandObj);
    fields("shutterIK", &HumanoidIK::shutterIK);
    fields("lookObj", &HumanoidIK::lookObj);
    fields("rightEyeTransform", &HumanoidIK::rightEyeTransform);
    fields("rightEyeTransformNames", &HumanoidIK::rightEyeTransformNames);
    fields("bodyWeight", &HumanoidIK::bodyWeight);
    fields("headWeight", &HumanoidIK::headWeight);
    fields("keepsGuard", &HumanoidIK::keepsGuard);
    fields("pivotPosSpeed", &HumanoidIK::pivotPosSpeed);
    fields("bodyRotationSpeed", &HumanoidIK::bodyRotationSpeed);
    fields("defaultSpeed", &HumanoidIK::defaultSpeed);
    fields("aimingSpeed", &HumanoidIK::aimingSpeed);
    fields("dampTime", &HumanoidIK::dampTime);
    fields("materialInvincible", &HumanoidIK::materialInvincible);
    fields("hitCooldown", &HumanoidIK::hitCooldown);
    fields("audioPlaySystemIdle", &HumanoidIK::audioPlaySystemIdle);
    fields("audioPlaySystemAttack", &HumanoidIK::audioPlaySystemAttack);
    fields("audioPlaySystemHit", &HumanoidIK::audioPlaySystemHit);
    fields("audioClipAim", &HumanoidIK::audioClipAim);
    fields("audioClipSwing", &HumanoidIK::audioClipSwing);
    fields("audioSource", &HumanoidIK::audioSource);
}

// The hand goals must be found before their rest poses are copied, and copied before an item moves
// them.
void HumanoidIK::Awake() {
    FindParts();
    CopyHandsIKTransform();
    boneMap.Register(GetGameObject());
    OnLayerChanged();
}

// Goes from the top down, because later searches start at parts found earlier: the hand goals need
// the pivot, and the look-at target needs the camera root.
void HumanoidIK::FindParts() {
    const Ref<Transform> body = GetTransform().Parent();
    Require(animator, GetComponent<Engine::Animator>(), "animator");
    if (animator) {
        parameters = {.vertical = animator->FindParameter("Vertical"),
                      .horizontal = animator->FindParameter("Horizontal"),
                      .playerState = animator->FindParameter("playerState"),
                      .isAiming = animator->FindParameter("isAiming"),
                      .isAimBlocked = animator->FindParameter("isAimBlocked"),
                      .isRiding = animator->FindParameter("isRiding"),
                      .isGuarding = animator->FindParameter("isGuarding")};
    }
    Require(pivot, body ? body->Find("Pivot") : nullptr, "pivot");
    Require(animatorPivot, pivot ? pivot->GetGameObject().GetComponent<Engine::Animator>() : nullptr,
            "animator for pivot");
    if (!IsServerCopy())
        Require(audioSource, body ? body->GetGameObject().GetComponent<Engine::AudioSource>() : nullptr, "AudioSource");

    Ref<Transform> eye;
    // The first name that matches wins, so the order of the list is its priority.
    for (const std::string& name : rightEyeTransformNames) {
        if (!eye) eye = Utils::FindDeepChild(GetTransform(), name);
    }
    Require(rightEyeTransform, eye, "rightEyeTransform");
    RequireBelow(cameraRoot, body, "Camera Root");
    RequireBelow(rightHandObj, pivot, "RightHandIK");
    RequireBelow(leftHandObj, pivot, "LeftHandIK");
    RequireBelow(shutterIK, pivot, "ShutterIK");
    RequireBelow(itemHolder, pivot, "Item Holder");
    RequireBelow(lookObj, cameraRoot, "LookAt");
}

bool HumanoidIK::IsServerCopy() const { return LayerManager::IsServerLayer(GetGameObject().Layer()); }

// Reads back what SetInputs stored. Callers must have checked that there is an animator.
bool HumanoidIK::IsRunning() const {
    return animator->GetInteger(parameters.playerState) == static_cast<int>(EnumEntityState::Run);
}

void HumanoidIK::OnLayerChanged() {
    if (!animator) return;
    animator->cullingMode =
        IsServerCopy() ? AnimatorCullingMode::CullUpdateTransforms : AnimatorCullingMode::AlwaysAnimate;
}

void HumanoidIK::SetInputs(float ver, float hor, Vector2 rot, int playerStateID, bool isAiming, bool isAimBlocked,
                           bool isRiding) {
    if (animator) {
        // Only the walking speeds are damped. MoveHeldItem reads the damped sideways speed back
        // for the gun's sway.
        animator->SetFloat(parameters.vertical, ver, dampTime, Time::Delta());
        animator->SetFloat(parameters.horizontal, hor, dampTime, Time::Delta());
        animator->SetInteger(parameters.playerState, playerStateID);
        animator->SetBool(parameters.isAiming, isAiming);
        animator->SetBool(parameters.isAimBlocked, isAimBlocked);
        animator->SetBool(parameters.isRiding, isRiding);
    }
    gunMotion.Look(rot);
    // Only the camera root turns at once; the pivot follows it in FollowEye, and the body follows
    // the pivot.
    if (cameraRoot) cameraRoot->SetLocalRotation(Euler(rot.x, rot.y, 0));
}

void HumanoidIK::Update() {
    if (!animator) return;
    const bool isAiming = animator->GetBool(parameters.isAiming);
    const bool isRiding = animator->GetBool(parameters.isRiding);
    if (pivot && cameraRoot) FollowEye(isAiming, isRiding);
    ApplyWeights();
    if (itemBehaviour && itemHolder) MoveHeldItem(isAiming);
    audioPlaySystemIdle.TryPlayAudioClip(audioSource);
}

void HumanoidIK::FollowEye(bool isAiming, bool isRiding) {
    const float delta = Time::Delta();
    Transform& body = GetTransform();
    // Only the pivot's yaw is used, so looking up or down does not tip the body. The pivot is
    // still where the last frame left it, which keeps the body a step behind the look.
    const Quaternion heading = AngleAxis(Yaw(pivot->LocalRotation()), kUp);
    body.SetLocalRotation(isRiding ? kIdentity : Lerp(body.LocalRotation(), heading, delta * bodyRotationSpeed));

    if (rightEyeTransform) cameraRoot->SetPosition(animator->GetBonePosition(*rightEyeTransform));

    const Vector3 eye = cameraRoot->Position();
    // The share of the remaining way covered in this frame: speed 20 and a frame of 0.01 seconds
    // give 0.2. Aiming takes 1, so the gun does not trail behind the eye.
    const float share = isAiming ? 1 : delta * pivotPosSpeed;
    Vector3 position = Lerp(pivot->Position(), eye, share);
    // Height is taken over whole; only the horizontal position lags.
    position.y = eye.y;
    pivot->SetPosition(position);
    pivot->SetLocalRotation(Lerp(pivot->LocalRotation(), cameraRoot->LocalRotation(), share));
}

void HumanoidIK::ApplyWeights() {
    // SetWeights is only ever given 0 or 1 for the weapon layer, so the exact comparison holds and
    // means that no gun is held. From 1, at a rate of 5, the fists are down after 0.2 seconds.
    if (weightLayerWeapon == 0 && Time::Now() - lastPunchTime > kGuardSeconds)
        weightLayerHands = MoveTowards(weightLayerHands, 0, Time::Delta() * kGuardFadeRate);
    const bool isGuarding = keepsGuard || holdsMelee;
    animator->SetBool(parameters.isGuarding, isGuarding);
    animator->SetLayerWeight(kDefaultLayer, weightLayerDefault);
    animator->SetLayerWeight(kWeaponLayer, weightLayerWeapon);
    animator->SetLayerWeight(kHandsLayer, weightLayerHands);
    // The goals use these copies, so weights requested after this point wait for the next Update,
    // together with the layer weights.
    m_weightRightHand = weightRightHand;
    m_weightLeftHand = weightLeftHand;
}

void HumanoidIK::OnAnimatorIK(int /*layer*/) {
    if (!animator) return;
    const bool isGuarding = keepsGuard || holdsMelee;
    // Without a guard, the arms take part in the look only as far as the weapon or the fist layer
    // is raised.
    const float armsWeight = isGuarding ? 1 : std::max(weightLayerWeapon, weightLayerHands);
    animator->SetLookAt(animator->GetBool(parameters.isRiding) ? nullptr : lookObj,
                        {weight, bodyWeight, headWeight, armsWeight});
    animator->SetIKGoal(Engine::AvatarIKGoal::RightHand, rightHandObj, m_weightRightHand);
    animator->SetIKGoal(Engine::AvatarIKGoal::LeftHand, leftHandObj, m_weightLeftHand);
}

void HumanoidIK::MoveHeldItem(bool isAiming) {
    if (!heldGun) {
        const Vector3 position = itemHolder->LocalPosition();
        // Anything but a gun slides to its idle offset and is held unrotated. A frame of 0.02
        // seconds covers 5 * 0.02 = 0.1 of what remains.
        itemHolder->SetLocalPose(Lerp(position, itemBehaviour->idleOffset, Time::Delta() * kItemSettleRate), kIdentity);
        return;
    }
    const GunMotion::Situation situation{.isAiming = isAiming,
                                         .isAimBlocked = animator->GetBool(parameters.isAimBlocked),
                                         .isRunning = IsRunning(),
                                         .isReloading = isReloading,
                                         .sideways = animator->GetFloat(parameters.horizontal),
                                         .speed = isAiming ? aimingSpeed : defaultSpeed};
    const bool aimed = gunMotion.Update(*itemHolder, *heldGun, situation) == GunMotion::Stance::Aimed;
    // Nobody looks through a server copy's scope, nor sees it.
    if (!IsServerCopy()) heldGun->SetScopeScale(gunMotion.ScopeScale());
    // `_inAim` still holds the previous answer here, so the sound plays on entering the stance and
    // not on each frame in it.
    if (aimed && !_inAim) PlaySound(audioClipAim);
    _inAim = aimed;
}

// `hands` is the pull of the hand goals, not the weight of the hands layer. That layer drops to 0
// here, and only Punch raises it.
void HumanoidIK::SetWeights(float defaultLayer, float weaponLayer, float hands) {
    weightLayerDefault = defaultLayer;
    weightLayerWeapon = weaponLayer;
    weightLayerHands = 0;
    weightLeftHand = weightRightHand = hands;
}

void HumanoidIK::SetEquipItem(const ItemSlot* slot) {
    // Comes before the swap, so that a reload of the old gun is cancelled and its magazine shown
    // again before the new item's idle pose starts.
    EndGunAction();
    SetBodyHidden(false);
    itemBehaviour = slot ? slot->Item : nullptr;
    heldGun = itemBehaviour.As<ItemGunBehaviour>();
    holdsMelee = static_cast<bool>(itemBehaviour.As<ItemMeleeBehaviour>());
    weight = 1;
    // A gun gives 0, 1, 1; a melee weapon 1, 0, 0, which leaves its hands to the animation; any
    // other item, or none, 1, 0, 1.
    SetWeights(heldGun ? 0 : 1, heldGun ? 1 : 0, holdsMelee ? 0 : 1);
    if (!itemBehaviour) return;

    itemBehaviour->ThisItem = slot->Stack.GetItem();
    itemBehaviour->ThisHumanoidIK = this;
    // A view is made for each item, so one taken while the camera follows is heard from inside too.
    if (isFollowed) {
        for (const auto& source : itemBehaviour->GetGameObject().GetComponentsInChildren<Engine::AudioSource>(true))
            source->spatialBlend = 0;
    }
    // EndGunAction above still used the old item's grips, so the goals are set again for the new
    // one.
    OverrideHandIK();
    StartRoutine(Idle());
    PlaySound(audioClipSwing);
    if (heldGun && itemHolder) gunMotion.Draw(*itemHolder, *heldGun);
}

// Leaves the held item alone; clearing that takes SetEquipItem with null.
void HumanoidIK::SetUnarmed() {
    ResetHandsIKTransform();
    holdsMelee = false;
    weight = kUnarmedLookWeight;
    SetWeights(1, 0, 0);
}

void HumanoidIK::OverrideHandIK() {
    if (!itemBehaviour) return;
    CopyLocalPose(itemBehaviour->leftHand, leftHandObj);
    CopyLocalPose(itemBehaviour->rightHand, rightHandObj);
}

// Called once an item has moved the goals, this would record the item's grip as the rest pose.
void HumanoidIK::CopyHandsIKTransform() {
    if (rightHandObj) rightHandRest = {rightHandObj->LocalPosition(), rightHandObj->LocalRotation()};
    if (leftHandObj) leftHandRest = {leftHandObj->LocalPosition(), leftHandObj->LocalRotation()};
}

void HumanoidIK::ResetHandsIKTransform() {
    if (rightHandObj) rightHandObj->SetLocalPose(rightHandRest.position, rightHandRest.rotation);
    if (leftHandObj) leftHandObj->SetLocalPose(leftHandRest.position, leftHandRest.rotation);
}

void HumanoidIK::Punch(bool onlyRightHand) {
    weightLayerHands = 1;
    lastPunchTime = Time::Now();
    if (animator)
        animator->Play(onlyRightHand || Random::Value() > kLeftPunchChance ? "Fists_Punch_R" : "Fists_Punch_L");
    audioPlaySystemAttack.TryPlayAudioClip(audioSource);
}

// Limits the cries. With a cooldown of 0.3, hits at 0, 0.2 and 0.4 seconds get through at 0 and
// 0.4, since a muted hit does not restart the wait.
void HumanoidIK::TakeDamage([[maybe_unused]] Vector3 hitDirectionWorld) {
    if (Time::Now() - lastHitTime < hitCooldown) return;
    lastHitTime = Time::Now();
    audioPlaySystemHit.TryPlayAudioClip(audioSource);
}

Routine HumanoidIK::PlayGunAction(std::string_view suffix) {
    // The routine runs on the visual, which can outlive the rig.
    const Ref<HumanoidIK> self = this;
    // Ends the previous action even if the checks below then stop this one.
    EndGunAction();
    if (!animatorPivot || !heldGun || !heldGun->GetItemGun()) co_return;
    if (!animatorPivot->Play(heldGun->ThisItem->GetItemName() + std::string(suffix), 0)) co_return;
    animatorPivot->SetEnabled(true);
    isReloading = isActionRunning = true;

    // Each action keeps the number it started with. If a reload holds 4 and a charge begins,
    // EndGunAction raises the count to 5, and the reload leaves at its next check without touching
    // poses that now belong to the charge.
    const int action = latestAction;
    // `self` has to be tested first, because latestAction is read from the rig, which may be gone
    // after a wait.
    const auto isLatest = [&] { return self && latestAction == action; };
    const double endTime = Time::Real() + animatorPivot->GetCurrentStateLength(0);
    do {
        co_await NextFrame();
    } while (isLatest() && isActionRunning && Time::Real() <= endTime);
    if (!isLatest()) co_return;

    // Only for an action cut short by StopRunningAction. isReloading stays set until EndGunAction,
    // one frame later.
    if (!isActionRunning && animator) animator->Rebind();
    co_await NextFrame();
    if (isLatest()) EndGunAction();
}

// Also runs when nothing is playing. Raising the count turns away a waiting routine, and the
// pivot's animator is off before the poses it drives are cleared.
void HumanoidIK::EndGunAction() {
    ++latestAction;
    isReloading = isActionRunning = false;
    if (animatorPivot) animatorPivot->SetEnabled(false);
    if (itemHolder) ClearLocalPose(itemHolder->Parent());
    ClearLocalPose(shutterIK);
    OverrideHandIK();
    magazine.Finish();
}

Routine HumanoidIK::Idle() {
    const Ref<HumanoidIK> self = this;
    if (!animatorPivot || !itemBehaviour || !itemBehaviour->ThisItem) co_return;
    if (!animatorPivot->Play(itemBehaviour->ThisItem->GetItemIdleAnimName() + "_idle", 0)) co_return;
    animatorPivot->SetEnabled(true);
    co_await NextFrame();
    // One frame is enough to take the idle pose. A reload begun meanwhile needs the animator, so
    // then it stays on.
    if (self && animatorPivot && !isReloading) animatorPivot->SetEnabled(false);
}

Routine HumanoidIK::ResetAnimationMode() {
    const Ref<HumanoidIK> self = this;
    if (animator) animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    co_await WaitForPhysicsStep();
    // The mode is derived from the layer again, so a layer changed during the wait is respected.
    if (self) OnLayerChanged();
}

void HumanoidIK::OnAnimationEventCalled(std::string_view animationEvent) {
    if (IsServerCopy() || !animator) return;
    // Steps need no gun, so they are handled before the checks for one with a magazine.
    if (animationEvent == "step") return PlayFootstep();

    const Ref<ModelItemGun> model = heldGun ? heldGun->GetModelItemGun() : nullptr;
    if (!model || !model->GetMag()) return;
    heldGun->PlaySound(animationEvent);
    if (animationEvent == "spawn_shell") {
        heldGun->TryToSpawnShell();
    } else if (animationEvent == "recharge") {
        // Layered on itself, the bolt or the pump sounds as heavy as it looks.
        heldGun->PlaySound(animationEvent);
    } else if (const auto hand = animator->GetBoneTransform(Engine::HumanBodyBones::LeftHand)) {
        magazine.OnEvent(animationEvent, *model->GetMag(), *hand);
    }
}

void HumanoidIK::PlayFootstep() {
    // The outer optional says whether the search was made, the inner reference whether it
    // succeeded. So a failed search is not repeated, and logs its error once.
    if (!footsteps) {
        footsteps = GetComponentInParent<Engine::Footsteps>();
        const Ref<GameObject> body = GetGameObject().Parent();
        if (!*footsteps && body) footsteps = body->GetComponentInChildren<Engine::Footsteps>();
        if (!*footsteps) Log::Error("failed to get Footsteps");
    }
    if (*footsteps) (*footsteps)->Play(GetTransform(), IsRunning() ? 1 : kWalkVolume);
}

void HumanoidIK::PlaySound(const Asset<Engine::AudioClip>& clip) const {
    if (audioSource && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(clip);
}

}  // namespace Torvane
