/*
 * Turns an entity's replicated state into a visible body. Render settles death first, then the
 * held stack, the measured walk, the look, the parachute and the aim probe, and last takes the
 * player, bot or zombie path, which poses the rig through SetInputs and moves the body after its
 * simulation. The order matters, because later steps read what earlier ones leave in currentSlot,
 * collisionLenght and AimBlocked. Skins load asynchronously beside this, and death ends the
 * updates for good.
 */
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/modes/base/GameModeBase.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/geometry/TriangleSet.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/NetworkedEntityZombie.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/AssetsManager.h"
#include "game/core/content/Skin.h"
#include "game/core/content/SkinManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/rig/HumanoidIK.h"
#include "game/ui/input/InputListener.h"

namespace Torvane {
namespace {

constexpr float kLookRate = 15;
constexpr float kDeathEarshot = 45;
constexpr double kCorpseLifetime = 10;  ///< Seconds.

constexpr Color kRedJacket{0.72f, 0.25f, 0.2f};
constexpr Color kBlueJacket{0.22f, 0.42f, 0.7f};

constexpr Vector3 kParachuteAnchor{0, 1.432f, 0};
constexpr float kParachutePackedScale = 0.01f;
constexpr float kParachuteOpeningRate = 3;

// Each step covers a share of what is still missing, so the canopy opens fast and then slows: at
// 0.02 s per frame the share is 0.06, and the scale goes from 0.01 to about 0.07, then to about
// 0.13. The reference is tested on each pass because SetParachute may destroy the model halfway.
Routine Unfold(Ref<Transform> parachute) {
    while (parachute && parachute->LocalScale().x < 1) {
        parachute->SetLocalScale(Lerp(parachute->LocalScale(), kOne, Time::Delta() * kParachuteOpeningRate));
        co_await NextFrame();
    }
}

}  // namespace

void RendererEntityHumanoid::Describe(Fields<RendererEntityHumanoid>& fields) {
    fields.Inherit<Renderer>();
    fields("audioClipPunch", &RendererEntityHumanoid::audioClipPunch);
    fields("audioClipPickUp", &RendererEntityHumanoid::audioClipPickUp);
    fields("audioClipDrink", &RendererEntityHumanoid::audioClipDrink);
    fields("audioClipDeath", &RendererEntityHumanoid::audioClipDeath);
}

RendererEntityHumanoid::RendererEntityHumanoid() = default;
RendererEntityHumanoid::~RendererEntityHumanoid() = default;

void RendererEntityHumanoid::Awake() {
    itemSpawnTransform = Utils::FindDeepChild(GetTransform(), "Item Holder");
    humanoidIK = GetComponentInChildren<HumanoidIK>();
    collisionLenght = Item::kDefaultLength;
    PrepareHitBoxes();
}

void RendererEntityHumanoid::Start() {
    Renderer::Start();
    if (!itemSpawnTransform) Log::Error("failed to find Item Holder");
    if (!humanoidIK) Log::Error("failed to find humanoidIK");
    // SetCurrentStack may have filled the slot before this runs, and SetUnarmed would then
    // overwrite the item's collisionLenght.
    if (!currentSlot) SetUnarmed();
    lastPos = GetTransform().Position();
}

// The ghost is instantiated without a parent, so it has to be removed explicitly.
void RendererEntityHumanoid::OnDestroy() { preview.Hide(); }

void RendererEntityHumanoid::Render(NetworkedEntity& networkedEntity) {
    // The entity must be a humanoid: the cast result is used without a test.
    auto& humanoid = *Engine::FastCast<NetworkedEntityHumanoid>(&networkedEntity);
    const EntityUniversalData& state = humanoid.dataContainer.entityData;
    if (state.IsNull() || isDead || !humanoidIK) return;
    // Zero health alone does not count as death; GetInitHealth has to hold as well.
    if (humanoid.GetInitHealth() && state.health == 0) {
        SetDead(humanoid);
        return;
    }

    // A rider is given an empty stack, which clears the hands. The same call brings the real stack
    // back once the ride is over.
    SetCurrentStack(humanoid.IsRiding() ? ItemUniversalData{} : humanoid.dataContainer.currentStack);
    const Vector2 walk = MeasureWalk();
    SmoothLook({state.rot.x, state.rot.y}, kLookRate);
    // The exchange stores the new state and yields the old one, so SetParachute runs only on a
    // change and the canopy is not rebuilt on each call.
    if (std::exchange(localStateID, state.stateID) != state.stateID)
        SetParachute(humanoid.GetEffectiveSide(), EnumEntityState{state.stateID} == EnumEntityState::Parachute);
    // Has to follow SetCurrentStack, whose item sets the length of the probe, and to precede the
    // posing below, which passes AimBlocked on to the rig.
    ProbeAim(humanoid);
    if (auto* player = Engine::FastCast<NetworkedEntityPlayer>(&humanoid)) {
        RenderPlayer(*player, walk);
    } else if (auto* bot = Engine::FastCast<NetworkedEntityBot>(&humanoid)) {
        RenderBot(*bot, walk);
    } else {
        // The reference cast throws std::bad_cast for a humanoid that is none of the three kinds.
        RenderZombie(dynamic_cast<NetworkedEntityZombie&>(humanoid), walk);
    }
}

Ref<Transform> RendererEntityHumanoid::GetCameraRoot() const {
    if (!IsFollowedByCamera()) return cameraRoot;
    return CameraController::GetInstance()->MainCamera->GetTransform();
}

void RendererEntityHumanoid::TakeDamage(Vector3 direction) {
    if (humanoidIK) humanoidIK->TakeDamage(direction);
}

float RendererEntityHumanoid::GetAccuracy(const NetworkedEntityHumanoid& humanoid) const {
    const auto gun = HeldView().As<ItemGunBehaviour>();
    return gun ? gun->GetAccuracy(humanoid) : 0;
}

void RendererEntityHumanoid::SetInputs(float verSpeed, float horSpeed, Vector2 rot, int playerStateID, bool isAiming,
                                       bool isRiding) {
    if (!humanoidIK) return;
    // A seated body gets no walking speed and the crouch state, whatever state the caller passes.
    if (isRiding) {
        humanoidIK->SetInputs(0, 0, rot, static_cast<int>(EnumEntityState::Crouch), isAiming, AimBlocked, true);
    } else {
        humanoidIK->SetInputs(verSpeed, horSpeed, rot, playerStateID, isAiming, AimBlocked, false);
    }
}

void RendererEntityHumanoid::SetCurrentStack(const ItemUniversalData& itemStack) {
    // With empty hands ClearCurrentSlot returns false at once, so InitializeNewSlot is tried on
    // each call until the stack names an item that has a usable prefab.
    if (!ClearCurrentSlot(itemStack)) InitializeNewSlot(itemStack);
}

void RendererEntityHumanoid::SetUnarmed() {
    collisionLenght = Item::kDefaultLength;
    if (humanoidIK) humanoidIK->SetUnarmed();
}

bool RendererEntityHumanoid::ClearCurrentSlot(const ItemUniversalData& itemStack) {
    if (!currentSlot) return false;
    // Only the item id is compared: a stack that shrinks from 30 to 29 updates the view in place,
    // while another id falls through and the model is destroyed.
    if (currentSlot->Item && currentSlot->Stack.itemID == itemStack.itemID) {
        currentSlot->Item->UpdateStackData(itemStack);
        return true;
    }
    preview.Hide();
    if (currentSlot->Item) Destroy(currentSlot->Item->GetGameObject());
    // InitializeNewSlot gave humanoidIK a pointer into currentSlot, so resetting the slot has to
    // go together with passing it null below.
    currentSlot.reset();
    if (humanoidIK) {
        humanoidIK->StopRunningAction();
        humanoidIK->SetEquipItem(nullptr);
    }
    SetUnarmed();
    return false;
}

void RendererEntityHumanoid::InitializeNewSlot(const ItemUniversalData& itemStack) {
    const Item* item = itemStack.GetItem();
    if (!item || !item->itemPrefab || !itemSpawnTransform || !humanoidIK) return;
    // Tested on the template before anything is instantiated, so a prefab without an ItemBehaviour
    // leaves no stray model behind.
    if (!item->itemPrefab->Root().GetComponent<ItemBehaviour>()) return;

    GameObject& model = Instantiate(item->itemPrefab, itemSpawnTransform);
    if (IsServerCopy()) LayerManager::ChangeLayersToServerRecursively(model);
    const auto view = model.GetComponent<ItemBehaviour>();
    currentSlot = {view, itemStack};
    view->UpdateStackData(itemStack);
    collisionLenght = item->collisionLenght;
    humanoidIK->StopRunningAction();
    humanoidIK->SetEquipItem(&*currentSlot);

    if (const auto* placeable = dynamic_cast<const ItemBuilding*>(item); placeable && !IsServerCopy())
        preview.Show(*placeable);
    // A view with a reference pose moves from the item holder to the right hand bone and takes the
    // pose's local offset there. Without one the model stays under the holder.
    if (const Ref<Transform> pose = view->referencePose) {
        model.GetTransform().SetParent(humanoidIK->animator->GetBoneTransform(Engine::HumanBodyBones::RightHand));
        model.GetTransform().SetLocalPose(pose->LocalPosition(), pose->LocalRotation());
    }
}

Vector2 RendererEntityHumanoid::MeasureWalk() {
    const Transform& rig = humanoidIK->GetTransform();
    moveDir = rig.Position() - lastPos;
    lastPos = GetTransform().Position();
    // Movement up to animPlayStopDistance counts as standing. Beyond it only the direction is
    // kept: a step straight ahead becomes local (0, 0, 1) and returns {0, 1}, which
    // AnimateAsReplicated passes on as verSpeed 1 and horSpeed 0, however long the step was.
    if (Length(moveDir) <= animPlayStopDistance) return {};
    const Vector3 local = Normalized(rig.InverseTransformDirection(moveDir));
    return {local.x, local.z};
}

void RendererEntityHumanoid::RenderPlayer(NetworkedEntityPlayer& player, Vector2 walk) {
    if (const Ref<InputListener> input = player.IsLocalOwner ? InputListener::GetInstance() : nullptr) {
        // The own player answers the input of this very frame, without waiting for a tick.
        const EntityUniversalData& state = player.dataContainer.entityData;
        const InputFrameBase pending = input->GetLastInputFrame();
        // While riding, the aim comes from the replicated state and not from the pending input.
        const bool isAiming = player.IsRiding() ? state.IsAiming() : pending.IsAiming();
        SetInputs(pending.ver, pending.hor, pending.rot, state.stateID, isAiming, player.IsRiding());
        UpdateUseHint(player);
    } else {
        AnimateAsReplicated(player, walk);
    }
    FollowSimulation(player);
    RenderEquipment(player);
}

void RendererEntityHumanoid::RenderBot(NetworkedEntityBot& bot, Vector2 walk) {
    AnimateAsReplicated(bot, walk);
    FollowSimulation(bot);
    RenderEquipment(bot);
}

void RendererEntityHumanoid::RenderZombie(NetworkedEntityZombie& zombie, Vector2 walk) {
    AnimateAsReplicated(zombie, walk);
    FollowSimulation(zombie);
}

void RendererEntityHumanoid::AnimateAsReplicated(const NetworkedEntityHumanoid& humanoid, Vector2 walk) {
    const EntityUniversalData& state = humanoid.dataContainer.entityData;
    SetInputs(walk.y, walk.x, currentRotation, state.stateID, state.IsAiming(), humanoid.IsRiding());
}

void RendererEntityHumanoid::FollowSimulation(NetworkedEntityHumanoid& humanoid) const {
    if (humanoid.IsRiding()) {
        // A rider's visual is held at its parent's origin and so is carried along with the parent.
        GetTransform().SetLocalPose(kZero, kIdentity);
    } else if (MovementAbstract* simulation = humanoid.GetSimulation()) {
        Follow(simulation->GetTransform().Position());
    }
}

void RendererEntityHumanoid::RenderEquipment(const NetworkedEntityHumanoid& humanoid) {
    if (humanoid.IsServer()) return;
    DyeForTeam(humanoid);
    if (const auto& record = humanoid.GetPlayerInfo())
        equipment.Show(*record, *humanoidIK->animator, humanoidIK->IsHeadHidden());
}

void RendererEntityHumanoid::DyeForTeam(const NetworkedEntityHumanoid& humanoid) {
    // By the replicated team id, since the match record can arrive a second after the body.
    for (const auto& team : humanoid.GameMode->GetMatchStats().GetTeamsInfo()) {
        if (team->teamID != humanoid.dataContainer.entityData.teamID) continue;
        // The exchange records the team, so the jacket is dyed once per change of team and not on
        // each call.
        if (std::exchange(dyedTeamID, team->teamID) == team->teamID) break;
        if (team->teamName == "red") humanoidIK->SetTeamColor(kRedJacket);
        if (team->teamName == "blue") humanoidIK->SetTeamColor(kBlueJacket);
    }
}

void RendererEntityHumanoid::SetParachute(Side side, bool isParachuteOpened) {
    // The old canopy goes first in every case, so opening again cannot leave two of them.
    Destroy(std::exchange(parachuteGM, {}));
    if (!isParachuteOpened || IsServer(side) || !humanoidIK) return;
    const Asset<Template> model = AssetsManager::GetInstance()->GetObjectPoolItem("Prefabs/Parachute");
    if (!model) return;
    parachuteGM = Instantiate(model, humanoidIK->GetTransform());
    parachuteGM->SetLayerRecursively(LayerManager::PostProcessingLayer);
    Transform& parachute = parachuteGM->GetTransform();
    parachute.SetLocalPosition(kParachuteAnchor);
    parachute.SetLocalScale(kOne * kParachutePackedScale);
    StartRoutine(Unfold(parachute));
}

void RendererEntityHumanoid::SetSkin(const NetworkedEntity* networkedEntity, std::uint16_t skinID, bool isLocalOwner) {
    // Ownership is compared too, because WearSkin derives the view mode from it; a change of owner
    // alone loads the same skin again.
    if (skinID == currentSkinID && isLocalOwner == currentIsLocalOwner) return;
    currentSkinID = skinID;
    currentIsLocalOwner = isLocalOwner;
    if (!networkedEntity || networkedEntity->IsClient()) StartRoutine(LoadSkin(skinID));
}

Routine RendererEntityHumanoid::LoadSkin(std::uint16_t skinID) {
    co_await WaitForEndOfFrame();
    const Skin* skin = GameManager::GetInstance()->GetSkinManager().GetSkinByID(skinID);
    if (!skin) co_return;
    skin->GetModel(Engine::WhileAlive(*this, [this, skinID](const Asset<Template>& model) {
        // Loads may finish out of order: if skin 5 is asked for and then skin 7, a late model of 5
        // no longer matches currentSkinID and is dropped.
        if (model && humanoidIK && skinID == currentSkinID) WearSkin(model);
    }));
}

void RendererEntityHumanoid::WearSkin(const Asset<Template>& model) {
    GameObject& dummy = Instantiate(model, GetTransform());
    Destroy(dummy);
    const auto clothes = dummy.GetComponentsInChildren<Engine::SkinnedMeshRenderer>();
    // Leaving before DestroyClothes keeps the body dressed as it was when the model has no
    // garments.
    if (clothes.empty()) return;
    humanoidIK->DestroyClothes();
    for (const auto& garment : clothes) humanoidIK->AddClothes(garment->GetGameObject());
    StartRoutine(humanoidIK->ResetAnimationMode());
    // A skin can arrive after death, and the view mode must then stay false, as SetDead left it.
    humanoidIK->UpdateViewMode(!isDead && (currentIsLocalOwner || IsFollowedByCamera()));
}

void RendererEntityHumanoid::SetDead(NetworkedEntityLiving& entityLiving) {
    if (std::exchange(isDead, true)) return;
    ClearCurrentSlot({});
    SetUnarmed();
    SetParachute(entityLiving.GetEffectiveSide(), false);
    if (humanoidIK) {
        humanoidIK->UpdateViewMode(false);
        humanoidIK->animator->SetEnabled(false);
        humanoidIK->animatorPivot->SetEnabled(false);
        humanoidIK->SetEnabled(false);
        // Detached so that the body does not go with the entity; the delayed Destroy then removes
        // it after 10 seconds.
        humanoidIK->GetGameObject().SetParent({});
        Destroy(humanoidIK->GetGameObject(), kCorpseLifetime);
    }
    if (entityLiving.IsServer()) {
        // On the server the colliders go at once, so that the dead body stops no more rays through
        // them, and the sound and the ragdoll are skipped.
        for (const auto& collider : colliders) Destroy(collider);
        return;
    }
    // Not on the visual's own source, which goes with the entity in a moment.
    Engine::PlayClipAtPoint(audioClipDeath, GetTransform().Position(), {.maxDistance = kDeathEarshot});
    ReleaseRagdoll();
    // Render calls SetDead before MeasureWalk, so on that path moveDir still holds the last
    // movement measured in life.
    entityLiving.AddForceOnDeath(moveDir);
}

bool RendererEntityHumanoid::IsFollowedByCamera() const {
    const auto camera = CameraController::GetInstance();
    return camera && camera->GetGameObject().IsChildOf(GetGameObject());
}

bool RendererEntityHumanoid::IsServerCopy() const {
    // Judged by the layer of the parent object; a visual without a parent counts as no server
    // copy.
    const Ref<GameObject> entity = GetGameObject().Parent();
    return entity && LayerManager::IsServerLayer(entity->Layer());
}

}  // namespace Torvane
