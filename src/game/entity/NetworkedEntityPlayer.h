#pragma once

#include "game/entity/ISaveable.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/item/PredictedStack.h"

namespace Torvane {

class EntityPlayerReplication;
class NetworkedEntityContainer;
struct InputFrameBase;

/// The humanoid that a connected user controls. The server plays the user's input frames on it; the owning client
/// plays the same frames ahead of time; every other client draws it from snapshots.
class NetworkedEntityPlayer final : public NetworkedEntityHumanoid, public ISaveable {
public:
    NetworkedEntityPlayer();
    ~NetworkedEntityPlayer() override;

    void Start() override;
    void UpsertDataUniversal(const EntityDataContainer& dataContainerNew) override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    Vector3 GetPos() override;
    bool IsPlacedByItsTransform() const override { return false; }
    EntityDataContainer& GetDataHolder() override;
    void OnSetRiderEntity(Transform* seat) override;
    void SetSpectateEntity(const EntityDataContainer& dataHolder) override;

    bool CanSave() const override;
    /// Restores the player from the user's own file; `reader` is not used. Failures are logged.
    void Load(Engine::ByteReader& reader) override;
    /// Writes the record to `writer`, which must be empty, and from there to the user's own file.
    void Save(Engine::ByteWriter& writer) override;

    EntityPlayerReplication& Replication();
    /// Forgets all frames and their numbers, for a user who returns on a new connection and counts from 1 again.
    void ResetReplication();
    void OnPlayerUpdate(float delta);
    /// Turns one input frame into movement state, slot, actions and item use. A replay (`isReconcile`) repeats only
    /// what movement depends on.
    void CalculateState(const InputFrameBase& inputFrame, bool isReconcile);
    /// Client: picks the layer and the head bar that go with owning this player or not.
    void SetTeam();

    /// Owner: no action runs, and the replicated stack in hand shows the outcome of the last one.
    bool IsHeldItemAtRest() const { return !currentAction && predictedStack.IsConfirmed(); }

    void RequestInventory(Ref<NetworkedEntityContainer> container) { entityContainerInventory = container; }
    Ref<NetworkedEntityContainer> GetEntityContainerInventory() const { return entityContainerInventory; }

    /// Server: the controlling user, given by `WorldServer::AssignUser`, which keeps its index of players by it.
    const std::shared_ptr<User>& GetUserLocal() const { return userLocal; }

    bool IsLocalOwner = false;  ///< Client: this client controls the entity.
    /// The storage container in whose trigger the player stands.
    Ref<NetworkedEntityContainer> entityContainerInventory;
    /// Server: hit reports of this player that still wait for their shot record.
    int pendingHitChecks = 0;

private:
    friend class WorldServer;

    void PassThroughOthers();
    EnumEntityState ChooseMovementState(const InputFrameBase& inputFrame);
    void UseSelectedSlot(const InputFrameBase& inputFrame);
    void SweepUsedUpStacks();
    void StartRequestedAction(ItemUniversalData& held, const InputFrameBase& inputFrame);
    void ApplyReceivedItems(const EntityDataContainer& received);
    void ApplyReceivedHealth(std::uint8_t health);
    void ApplyReceivedMotion(const EntityDataContainer& received);

    std::shared_ptr<User> userLocal;
    std::unique_ptr<EntityPlayerReplication> m_MovementReplication;
    PredictedStack predictedStack;
};

}  // namespace Torvane
