#pragma once

#include "game/modes/base/GameModeTimed.h"

namespace Torvane {

class NetworkedEntitySaveZone;
class NetworkedEntityVehicleFlight;

/// Battle royale: one-player teams drop from a plane and fight inside a shrinking zone until one is left. While the
/// zone has a further phase, supply flights bring back those who had a life or the money to spare.
class GameModeBR final : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeBR>& fields);
    GameModeBR();

    void Start() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    std::optional<std::vector<ItemMarketGame>> GetMarketItems(std::int32_t userID) const override;
    bool IsInSafeZone(Vector3 position) const override;

    /// The zone reports when its current pause or shrinking ends, in Unix seconds.
    void UpdateZonePhase(std::int64_t zoneTime);
    Ref<NetworkedEntitySaveZone> GetSaveZone() const { return networkObjectSaveZone; }
    /// Gives the participant a new body on the waiting deck; empty if it has left or still has one.
    Ref<NetworkedEntityHumanoid> RespawnEntity(const std::shared_ptr<PlayerInfo>& info);

private:
    void OnMatchInitialization() override;
    void OnEntityGenerated(NetworkedEntity& entity) override;
    void StartMatch() override;
    void UpdateMatch() override;
    void EndMatch(std::string_view text) override;

    void SpawnSaveZone();
    void SendSupplyFlight();
    Routine GetPassangers(Ref<NetworkedEntityVehicleFlight> flight);
    bool AreRespawnsOffered() const;
    void GrantRespawn(const std::shared_ptr<PlayerInfo>& info);
    /// How many are still in the game: those whose body lives, and while respawns are offered those without a body who
    /// could pay for one. `lastTeam` becomes the team of the last of them.
    int Survivors(TeamInfo*& lastTeam) const;
    /// Announces how many are still in the game, or ends the match if that is one or none.
    void CountSurvivors();

    std::int64_t saveZoneSpawnTime = 30;  ///< Seconds from the start of the match to the zone.
    std::int64_t airdropSpawnTime = 60;   ///< Seconds between supply flights.
    Vector3 playerSpawn{617, 99.25f, 0};  ///< The corner of the grid on which everybody waits for the plane.
    std::int32_t playerSpawnRows = 7;
    std::int32_t playerSpawnCols = 7;
    std::int32_t teamsCount = 20;
    std::int32_t teamPlayersCount = 1;

    std::int64_t _airdropSpawnTime = 0;  ///< When the next supply flight leaves.
    bool isSaveZoneSpawned = false;
    bool haveRespawnsStopped = false;
    std::int64_t survivorsShownAt = 0;  ///< The Unix second in which the count was last shown.
    Ref<NetworkedEntitySaveZone> networkObjectSaveZone;
    std::vector<std::shared_ptr<PlayerInfo>> playersToRespawn;
};

}  // namespace Torvane
