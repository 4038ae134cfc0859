#pragma once

#include "game/modes/base/GameModeTimed.h"

#include <unordered_map>

namespace Torvane {

/// The bunny-hop time trial: players jump from a start to a finish, without stamina and without meeting each other.
/// The server times every run and keeps each player's best; a client runs a clock of its own for the HUD.
class GameModeBhop final : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeBhop>& fields);
    GameModeBhop();

    /// "mm:ss.fff", without the hours.
    static std::string FormatLap(double seconds);

    void Start() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    bool IsMatchPlaying() const override { return true; }
    bool PlayersPassThrough() const override { return true; }
    std::string MatchInfo() const override;
    void SetTeamPlayersCount(std::int32_t count) { teamPlayersCount = count; }

    /// What the course's triggers report, on both sides.
    void OnStartTouched(NetworkedEntityPlayer& player);
    void OnFinishTouched(NetworkedEntityPlayer& player);
    void RestartRun(NetworkedEntityPlayer& player);

    /// Server: the real time at which the user's run began; 0 when none is in progress.
    double GetTimer(std::int32_t userID) const;
    void StartTimer(std::int32_t userID);
    /// Records and announces the lap, if a run was in progress.
    void FinishTimer(NetworkedEntityPlayer& player);
    /// Ends the user's run without a lap; the next touch of the start begins a new one.
    void ResetTimer(std::int32_t userID) { players[userID] = 0; }
    void RemoveTimer(std::int32_t userID) { players.erase(userID); }
    /// Client: the same for the local player.
    double GetLocalPlayerTimer() const { return localPlayerStartTime; }
    void SetLocalPlayerTimer(double startTime) { localPlayerStartTime = startTime; }

private:
    void OnMatchInitialization() override;
    void OnEntityGenerated(NetworkedEntity& entity) override;
    void StartMatch() override;
    /// Includes the laps of those who have left.
    MatchStats Result() const override;
    void SetUpCheckPoint(GameObject& checkPoint);

    std::int32_t teamPlayersCount = 2;
    std::unordered_map<std::int32_t, double> players;  ///< The start of each run in progress, by user id.
    double localPlayerStartTime = 0;
    Ref<Transform> baseRespawn;  ///< The start pad: the point of the back-to-spawn checkpoint.
};

}  // namespace Torvane
