#pragma once

#include "game/entity/ISaveable.h"
#include "game/entity/NetworkedEntity.h"

namespace Torvane {

/// A structure with one door, which anybody can open and only a charge can break.
///
/// Its state id says whether the door is open; its float value is the door's hit points.
class NetworkedEntityBuilding final : public NetworkedEntity, public ISaveable {
public:
    static constexpr std::uint8_t kDoorOpen = 1;

    void Start() override;
    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    /// Placing the building also gives it its door.
    void SetOwner(Ref<NetworkedEntity> owner) override;
    void Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) override;

    void DestroyDoor() { SetDoorHitPoints(0); }
    bool IsDoorOpen() const { return dataContainer.entityData.stateID == kDoorOpen; }
    bool HasDoor() const { return dataContainer.entityData.floatValue > 0; }

    /// A building that has lost its door does not come back after a restart.
    bool CanSave() const override { return HasDoor(); }
    /// Hit points, position and yaw as half floats, then the builder's account id.
    void Load(Engine::ByteReader& reader) override;
    void Save(Engine::ByteWriter& writer) override;

    std::int32_t userID = 0;  ///< The builder's account; 0 when no player built it.

private:
    void SetDoorHitPoints(float hitPoints);
};

}  // namespace Torvane
