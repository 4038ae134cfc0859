#pragma once

#include "game/entity/NetworkedEntityLiving.h"

namespace Torvane {

class DamageHandler;
class NetworkedEntityVehicle;
class PlayerInfo;
class PlayerInventory;
class TeamInfo;
class User;

/// A living entity with a body and an inventory: a player, a bot or a zombie.
class NetworkedEntityHumanoid : public NetworkedEntityLiving {
public:
    NetworkedEntityHumanoid();
    ~NetworkedEntityHumanoid() override;

    void Update() override;
    void OnDestroy() override;
    EntityDataContainer& GetDataHolder() override;
    /// Worn armour takes half of the hit as wear.
    bool AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) override;
    /// Drops the inventory where the mode allows it.
    void OnDeath(const DamageEvent& damageSource) override;

    PlayerInventory& Inventory();
    /// The server's records of the shots that this humanoid fired.
    Torvane::DamageHandler& DamageHandler();

    /// The participant's match record; null for a zombie, and on a client until the statistics name this entity.
    const std::shared_ptr<PlayerInfo>& GetPlayerInfo() const { return _playerInfo; }
    void SetPlayerInfo(std::shared_ptr<PlayerInfo> info) { _playerInfo = std::move(info); }
    /// The user and the team of the match record, or null.
    User* GetUser() const;
    TeamInfo* GetTeam() const;

    std::int32_t GetCurrentSlotIndex() const { return currentSlotIndex; }
    void SetCurrentSlotIndex(std::int32_t index) { currentSlotIndex = index; }
    bool IsParachuteOpened() const { return isParachuteOpened; }
    void SetParachuteOpened(bool opened) { isParachuteOpened = opened; }

    /// The replicated stack in hand.
    ItemUniversalData GetCurrentStack() const;
    std::uint8_t GetCurrentScope() const;
    /// The replicated aim byte if it is 0, 1 (aiming) or 2 (third person), else 0.
    PlayerAimState GetPlayerAimState() const;
    bool IsFirstPerson() const;

    /// Client: puts a bar over the head if `entityData` names the local user's team. Only the first call counts.
    void SpawnTeamTag(const EntityUniversalData& entityData);
    /// Client: takes the replicated seat, waiting a few frames for a vehicle that has not arrived yet.
    void SetRiderEntityDelayed(std::uint16_t ridingEntityNetworkID, std::uint8_t seatNum);

protected:
    std::int32_t currentSlotIndex;
    std::shared_ptr<PlayerInfo> _playerInfo;
    bool isParachuteOpened = false;

private:
    void DropInventory();
    Routine ShowTeamTag(std::uint8_t teamID);
    Routine AwaitVehicle(std::uint16_t vehicleID, std::uint8_t seatNum);
    void SetReplicatedSeat(Ref<NetworkedEntityVehicle> vehicle, std::uint8_t seatNum);

    std::unique_ptr<PlayerInventory> m_Inventory;
    std::unique_ptr<Torvane::DamageHandler> m_DamageHandler;
    bool isTeamTagSpawned = false;
    Ref<GameObject> teamTagObject;
    RoutineHandle seating;
};

}  // namespace Torvane
