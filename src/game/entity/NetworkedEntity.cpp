/*
 * Carries the state that entities share and, on the server, writes its changes into
 * `dataContainer` for replication. Actions and seats change locally on either side, but only the
 * server queues action ids and records the vehicle and seat. A running action advances only when
 * `ConsumeAction` is called, while the meters advance from `Update`.
 */
#include "game/entity/NetworkedEntity.h"

#include "game/core/app/Settings.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/modes/base/GameModeBase.h"
#include "game/presentation/Renderer.h"

namespace Torvane {

void NetworkedEntity::Describe(Engine::Fields<NetworkedEntity>& fields) {
    fields.Inherit<NetworkedObject>();
    fields("entityStates", &NetworkedEntity::entityStates);
}

void NetworkedEntity::Start() {
    if (GameMode) GameMode->OnEntityGeneratedEvent.Invoke(*this);
    NetworkedObject::Start();
}

void NetworkedEntity::Update() {
    if (!IsServer() || attributes.empty()) return;
    attributeFrames.Advance(Time::Delta(), Settings::GetInstance().PacedFrameRate(), [this](float) {
        for (const auto& attribute : attributes) attribute->UpdateAttribute();
    });
}

const EntityState* NetworkedEntity::GetCurrentState() const {
    if (dataContainer.entityData.IsNull() || entityStates.empty()) return nullptr;
    // With four entries, state id 6 selects index 3. The check for an empty table above also keeps
    // `size() - 1` from wrapping.
    return &entityStates[std::min<std::size_t>(dataContainer.entityData.stateID, entityStates.size() - 1)];
}

void NetworkedEntity::AddAction(ActionBase action) {
    const std::uint16_t actionID = action.GetActionID();
    currentAction = std::move(action);
    if (const auto visual = GetRenderer()) visual->RenderAction(*this, actionID);

    // Only snapshots empty the queue, so a client's predicted actions would pile up in it.
    if (!IsServer()) return;
    dataContainer.AddAction(actionID);
    dataContainer.entityData.MarkActionDirty();
}

void NetworkedEntity::ConsumeAction() {
    if (!currentAction || !currentAction->Update()) return;
    // The callback is copied and the action cleared before the call, because the callback may add
    // the next action; clearing afterwards would throw that one away.
    const ActionBase::Callback onFinish = currentAction->GetActionFinish();
    currentAction.reset();
    if (onFinish) onFinish();
}

void NetworkedEntity::SetRidingEntity(Ref<NetworkedEntity> vehicle) {
    // The reference is emptied first, so the entity already counts as on foot while the old
    // vehicle and the hook are told.
    if (const auto left = std::exchange(ridingEntity, {}).As<NetworkedEntityVehicle>()) {
        left->RemoveRidingEntity(*this);
        OnSetRiderEntity(nullptr);
    }

    // Seat 0 with vehicle id 0 is what gets replicated when no seat was taken.
    std::uint8_t seatID = 0;
    if (const auto boarded = vehicle.As<NetworkedEntityVehicle>(); boarded && boarded->SeatRidingEntity(*this)) {
        ridingEntity = boarded;
        seatID = boarded->GetSeatIDForRider(*this);
        OnSetRiderEntity(&boarded->GetSeatObjectForSeatID(seatID)->GetTransform());
    }

    if (!IsServer()) return;
    dataContainer.entityData.SetRidingEntityNetworkID(ridingEntity ? ridingEntity->networkID : 0);
    dataContainer.entityData.SetRidingSetNum(seatID);
}

}  // namespace Torvane
