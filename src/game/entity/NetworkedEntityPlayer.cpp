/*
 * Runs a player in its three roles. On each world tick the server and the owning client step the
 * replication object, the owner then reconciles, and other clients just render the current action.
 * CalculateState turns an input frame into movement state, item use and pose. On a client,
 * UpsertDataUniversal applies what a snapshot brings; it settles IsLocalOwner through
 * SetSpectateEntity early, because later steps ask whether this is the owner. Riding switches the
 * simulation off and hangs the player on a seat.
 */
#include "game/entity/NetworkedEntityPlayer.h"

#include "engine/physics/CharacterController.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/PlayerFile.h"
#include "game/entity/movement/PlayerMovementCharacterController.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/World.h"
#include "game/online/User.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/VignetteEffectController.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"

namespace Torvane {
namespace {

using Flash = VignetteEffectController::VignetteEffectType;

constexpr std::uint16_t kActionSwitchSlot = 28;
// Player ticks.
constexpr int kSwitchSlotTicks = 38;
constexpr int kPunchTicks = 55;
constexpr int kInteractTicks = 5;

constexpr float kMinRunInput = 0.1f;
/// Whoever leaves a vehicle above this height has left a plane.
constexpr float kParachuteHeight = 240;

}  // namespace

NetworkedEntityPlayer::NetworkedEntityPlayer() = default;
NetworkedEntityPlayer::~NetworkedEntityPlayer() = default;

void NetworkedEntityPlayer::Start() {
    NetworkedEntityHumanoid::Start();
    // Clients get their layer later, in SetTeam, which depends on ownership.
    if (IsServer()) LayerManager::ChangeLayersRecursively(GetTransform(), LayerManager::PlayerLayerServer);
    if (GameMode && GameMode->PlayersPassThrough()) PassThroughOthers();
    if (WorldObj) WorldObj->OnPlayerUpdate.Subscribe(*this, &NetworkedEntityPlayer::OnPlayerUpdate);
}

void NetworkedEntityPlayer::PassThroughOthers() {
    auto* movement = dynamic_cast<PlayerMovementCharacterController*>(GetSimulation());
    if (const auto controller = movement ? movement->GetCharacterController() : nullptr) {
        controller->layerOverridePriority = LayerManager::kOverridePriority;
        controller->excludeLayers = LayerManager::GetRigidbodyLayerMask(GetEffectiveSide());
    }
}

// Created on first use. After ResetReplication the next call builds a new object, so the returned
// reference must not be held across a reset.
EntityPlayerReplication& NetworkedEntityPlayer::Replication() {
    if (!m_MovementReplication) m_MovementReplication = std::make_unique<EntityPlayerReplication>(*this);
    return *m_MovementReplication;
}

void NetworkedEntityPlayer::ResetReplication() { m_MovementReplication.reset(); }

void NetworkedEntityPlayer::OnPlayerUpdate(float) {
    if (IsServer()) {
        Replication().CustomFixedUpdate();
    } else if (IsLocalOwner) {
        Replication().CustomFixedUpdate();
        Replication().Reconcile();
    } else if (const auto visual = GetRenderer()) {
        visual->RenderAction(*this, dataContainer.GetAction());
    }
}

void NetworkedEntityPlayer::NextPosition(Vector3 pos, Vector3 rot) { GetSimulation()->NextPosition(pos, rot); }

// While riding, the simulation is inactive, so the vehicle gives the position.
Vector3 NetworkedEntityPlayer::GetPos() { return ridingEntity ? ridingEntity->GetPos() : GetSimulation()->GetPos(); }

void NetworkedEntityPlayer::OnSetRiderEntity(Transform* seat) {
    MovementAbstract& simulation = *GetSimulation();
    // Read first: with a null seat, which means leaving, the parent change and the zero local pose
    // below would put the player at the world origin and lose the place where it got out.
    const Vector3 position = simulation.GetPos();
    simulation.GetGameObject().SetActive(false);
    // Left over from before the ride, `grounded` would close a parachute at once.
    simulation.SetGrounded(false);
    simulation.SetMoveDir({});
    GetTransform().SetParent(seat);
    GetTransform().SetLocalPose(kZero, kIdentity);

    if (seat) return simulation.GetTransform().SetLocalPose(kZero, kIdentity);
    // Only the heading is kept from the ride; pitch and roll are set to 0 so that the body stands
    // upright.
    simulation.NextPosition(position, {0, dataContainer.entityData.rot.y, 0});
    simulation.GetGameObject().SetActive(true);
    if (position.y > kParachuteHeight) isParachuteOpened = true;
}

void NetworkedEntityPlayer::CalculateState(const InputFrameBase& inputFrame, bool isReconcile) {
    EntityUniversalData& state = dataContainer.entityData;
    if (state.IsNull() || state.stateID == static_cast<std::uint8_t>(EnumEntityState::Dead)) return;

    state.SetState(static_cast<std::uint8_t>(ChooseMovementState(inputFrame)));
    // A replayed frame has already had its item use; running this again would start actions and
    // spend stacks twice.
    if (!isReconcile) UseSelectedSlot(inputFrame);
    // Takes the position from the simulation, so the movement for this frame must be done before
    // the call. This class's own GetPos() would give a rider the vehicle's position instead.
    state.SetAiming(inputFrame.playerAimState).SetRot({inputFrame.rot, 0}).SetPos(GetSimulation()->GetPos());
}

EnumEntityState NetworkedEntityPlayer::ChooseMovementState(const InputFrameBase& inputFrame) {
    const MovementAbstract& simulation = *GetSimulation();
    // A rider's simulation is inactive and so lands in this branch, as does anyone in the air.
    if (!simulation.IsActiveAndEnabled() || !simulation.IsGrounded())
        return isParachuteOpened ? EnumEntityState::Parachute : EnumEntityState::Fall;

    isParachuteOpened = false;
    if (inputFrame.crouch) return EnumEntityState::Crouch;
    // Running needs forward input: with sprint held, a ver of 0.05 or a step backwards gives None,
    // and 0.5 gives Run.
    return inputFrame.sprint && inputFrame.ver > kMinRunInput ? EnumEntityState::Run : EnumEntityState::None;
}

void NetworkedEntityPlayer::UseSelectedSlot(const InputFrameBase& inputFrame) {
    PlayerInventory& inventory = Inventory();
    // A slot past the end falls back to the first: with 5 slots, index 7 selects slot 0.
    const int wantedSlot = inputFrame.slotIndex < inventory.GetInventoryLength() ? inputFrame.slotIndex : 0;
    const bool slotChanged = std::exchange(currentSlotIndex, wantedSlot) != wantedSlot;
    // A reference into the inventory, so each assignment to held below changes the stored slot.
    ItemUniversalData& held = inventory.GetInventoryAt(currentSlotIndex);

    if (IsServer())
        SweepUsedUpStacks();
    else
        held = predictedStack.Reconcile(dataContainer.currentStack, inputFrame.frameNumber);

    if (slotChanged) AddAction({kActionSwitchSlot, kSwitchSlotTicks});
    if (!held.IsNull()) held = held.OnItemUpdate(*this);
    // A running action uses up the tick; a new request is looked at only when none is running.
    if (currentAction)
        ConsumeAction();
    else
        StartRequestedAction(held, inputFrame);

    // The client keeps its predicted stack under the frame number, for the reconciling step above,
    // and leaves currentStack as the server sent it.
    if (IsClient()) return predictedStack.Record(held, inputFrame.frameNumber);
    if (held == dataContainer.currentStack) return;
    dataContainer.currentStack = held;
    dataContainer.currentStack.SetNetworkID(networkID);
    // Added to the flags already set, so other changes marked in the same record are kept.
    dataContainer.entityData.updateType |= UpdateType::CURRENT_ITEM_STACK;
}

void NetworkedEntityPlayer::SweepUsedUpStacks() {
    PlayerInventory& inventory = Inventory();
    for (int slot = 0; slot < inventory.GetInventoryLength(); ++slot) {
        const ItemUniversalData& stack = inventory.GetInventoryAt(slot);
        // The last test leaves slots that are already empty alone: a stack of size 0 with other
        // fields set is replaced once, then equals the default and is skipped.
        if ((stack.IsNull() || stack.stackSize == 0) && stack != ItemUniversalData{}) inventory.SetInventory(slot, {});
    }
}

void NetworkedEntityPlayer::StartRequestedAction(ItemUniversalData& held, const InputFrameBase& inputFrame) {
    if (inputFrame.actionID == Constraints::ACTION_INTERACT)
        return AddAction({Constraints::ACTION_INTERACT, kInteractTicks});
    // A rider's hands are on the vehicle and show nothing; the use key, which lets go of the seat, is all it has.
    if (IsRiding()) return;
    // An item in hand gets whatever action was asked for and returns the stack that replaces it;
    // the bare-handed punch answers to attack alone.
    if (!held.IsNull())
        held = held.OnItemAction(*this, inputFrame);
    else if (inputFrame.actionID == Constraints::ACTION_ATTACK)
        AddAction({Constraints::ACTION_ATTACK, kPunchTicks});
}

EntityDataContainer& NetworkedEntityPlayer::GetDataHolder() {
    EntityDataContainer& payload = NetworkedEntityHumanoid::GetDataHolder();
    payload.movementHistory = Replication().GetAuthoritativeMovementHistory();
    payload.spectatorEntity = {
        .playerID = payload.entityData.playerID, .networkID = networkID, .money = _playerInfo ? _playerInfo->money : 0};
    // Must follow the assignment above, which replaces the whole block.
    payload.spectatorEntity.SetAttributes(attributes);
    payload.currentStack.SetNetworkID(networkID);
    return payload;
}

void NetworkedEntityPlayer::UpsertDataUniversal(const EntityDataContainer& dataContainerNew) {
    const EntityUniversalData& received = dataContainerNew.entityData;
    EntityUniversalData& state = dataContainer.entityData;
    // The first snapshot's state record is copied whole, whatever it flags; later ones are merged
    // field by field.
    if (state.IsNull()) {
        state = received;
        networkID = received.networkID;
        NextPosition(received.pos, received.rot);
        // For an owner who returns in mid-descent and must predict it.
        isParachuteOpened = received.stateID == static_cast<std::uint8_t>(EnumEntityState::Parachute);
    }
    // The server's health is its own, never received: its visual keeps the hit boxes until the body is removed.
    if (IsServer()) return;

    state.updateType = received.updateType;
    dataContainer.spectatorEntity = dataContainerNew.spectatorEntity;
    SetSpectateEntity(dataContainerNew);
    ApplyReceivedItems(dataContainerNew);
    if (received.Has(UpdateType::TEAM_ID)) {
        state.teamID = received.teamID;
        SetTeam();
    }
    if (received.Has(UpdateType::HEALTH)) ApplyReceivedHealth(received.health);
    if (received.Has(UpdateType::SKIN_ID)) {
        state.skinID = received.skinID;
        if (const auto visual = GetRenderer().As<RendererEntityHumanoid>())
            visual->SetSkin(this, state.skinID, IsLocalOwner);
    }
    // Stored before the vehicle's ID is handled, because the call below passes it on.
    if (received.Has(UpdateType::RIDING_SEAT_NUM)) state.ridingSeatNum = received.ridingSeatNum;
    if (received.Has(UpdateType::RIDING_ENTITY_NETWORK_ID)) {
        state.ridingEntityNetworkID = received.ridingEntityNetworkID;
        SetRiderEntityDelayed(state.ridingEntityNetworkID, state.ridingSeatNum);
    }
    // The owner's pose, state and actions come from its own prediction.
    if (!IsLocalOwner) ApplyReceivedMotion(dataContainerNew);
}

void NetworkedEntityPlayer::ApplyReceivedItems(const EntityDataContainer& received) {
    if (received.entityData.Has(UpdateType::CURRENT_ITEM_STACK)) dataContainer.currentStack = received.currentStack;
    dataContainer.inventoryItems = received.inventoryItems;
    // The shorter length wins: 7 received stacks fill 5 slots, and 3 leave the last 2 slots as
    // they are.
    const int count = std::min(static_cast<int>(received.inventoryItems.size()), Inventory().GetInventoryLength());
    for (int slot = 0; slot < count; ++slot)
        Inventory().SetInventory(slot, received.inventoryItems[static_cast<std::size_t>(slot)]);
}

void NetworkedEntityPlayer::ApplyReceivedHealth(std::uint8_t health) {
    // The old value decides the effect: 100 to 70 flashes damage, 70 to 100 heal. On the first
    // snapshot the record already holds the received health, so nothing flashes.
    const std::uint8_t before = std::exchange(dataContainer.entityData.health, health);
    SetInitHealth();

    const auto camera = CameraController::GetInstance();
    if (!IsLocalOwner || !camera || health == before) return;
    if (const auto vignette = camera->GetVignetteEffectController())
        vignette->PlayEffect(health < before ? Flash::Damage : Flash::Heal);
    // The camera lets go of the body here; on later snapshots SetSpectateEntity does not take it
    // back, since IsAlive() is now false.
    if (health == 0) camera->SetTarget(nullptr, nullptr, true);
}

void NetworkedEntityPlayer::ApplyReceivedMotion(const EntityDataContainer& received) {
    const EntityUniversalData& sent = received.entityData;
    EntityUniversalData& state = dataContainer.entityData;
    if (sent.Has(UpdateType::POS)) {
        state.pos = sent.pos;
        // A rider is carried by its seat.
        if (!IsRiding()) GetSimulation()->GetTransform().SetPosition(sent.pos);
    }
    if (sent.Has(UpdateType::ROT)) state.rot = sent.rot;
    if (sent.Has(UpdateType::ACTION))
        for (const ActionUniversalData& action : received.actions) dataContainer.AddAction(action.actionID);
    if (sent.Has(UpdateType::STATE)) state.stateID = sent.stateID;
    if (sent.Has(UpdateType::AIMING)) state.playerAimState = sent.playerAimState;
}

void NetworkedEntityPlayer::SetSpectateEntity(const EntityDataContainer& dataHolder) {
    const SnapshotSpectatorEntity& block = dataHolder.spectatorEntity;
    const bool isFollowed = !block.IsNull() && block.networkID == networkID;
    if (isFollowed) GameMode->OnCurrentNetworkObjectUpdate.Invoke(*this);

    // When this entity is not followed, camera stays null and isOwner false, so one that is no
    // longer followed stops being the local owner.
    const auto camera = isFollowed ? CameraController::GetInstance() : nullptr;
    const bool isOwner = camera && block.isLocalOwner;
    if (std::exchange(IsLocalOwner, isOwner) != isOwner && camera) SetTeam();

    // Snapshots go on naming a corpse, which must not take the camera back from its death view.
    if (!camera || !IsAlive() || !camera->SetTarget(this, GetRenderer()->GetCameraRoot(), false)) return;
    GameManager::GetInstance()->ThePlayer = this;
    GameMode->OnSetLocalEntityPlayer.Invoke(*this);
    // A followed player that belongs to someone else takes its motion from snapshots, so its own
    // simulation is ended.
    if (!IsLocalOwner) GetSimulation()->Kill();
}

void NetworkedEntityPlayer::SetTeam() {
    if (!IsLocalOwner) SpawnTeamTag(dataContainer.entityData);
    const int layer = IsLocalOwner ? LayerManager::PlayerLocalLayer : LayerManager::PlayerLayerClient;
    if (GetGameObject().Layer() != layer) LayerManager::ChangeLayersRecursively(GetTransform(), layer);
}

bool NetworkedEntityPlayer::CanSave() const { return IsAlive(); }

// The reader is ignored: PlayerFile gets only the entity, and nothing is loaded for a player
// without a user.
void NetworkedEntityPlayer::Load(ByteReader&) {
    if (GetUser()) PlayerFile::Load(*this);
}

// For the dead, or without a user, the writer is left untouched.
void NetworkedEntityPlayer::Save(ByteWriter& writer) {
    if (GetUser() && CanSave()) PlayerFile::Save(*this, writer);
}

}  // namespace Torvane
