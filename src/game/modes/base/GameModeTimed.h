#pragma once

#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PhaseText.h"

namespace Torvane {

/// The life cycle that all modes share: a warm-up, the match, an end phase and the server's shut-down, each on a
/// deadline in Unix seconds and each reported to the backend. On a client it writes the HUD's match line.
class GameModeTimed : public GameModeBase {
public:
    static void Describe(Engine::Fields<GameModeTimed>& fields);

    void Start() override;
    void Update() override;
    bool IsMatchStarted() const override { return Phase() == GamePhase::ActiveRound; }
    bool IsMatchEnded() const override { return Phase() == GamePhase::MatchEnd; }
    void SetWarmupTime(std::int64_t seconds) override;

    /// Client: the HUD's match line, as markup.
    virtual std::string MatchInfo() const;

protected:
    static constexpr float kRespawnDelay = 3.5f;  ///< Seconds.

    /// Server: runs in the first frame. The warm-up is played in the phase `MatchStart`.
    void StartWarmup();
    /// Server: the warm-up is over and all scores are reset. By default the active phase begins.
    virtual void StartMatch();
    /// Server: runs in every frame from the start to the end of the match. By default it watches the match time.
    virtual void UpdateMatch();
    /// By default a draw.
    virtual void OnTimeUp();
    /// What the backend gets as the result.
    virtual MatchStats Result() const { return matchStats.DeepCopy(); }
    /// Ends the match, once, and reports it.
    virtual void EndMatch(std::string_view text);
    void EndMatchWonBy(std::string_view winnerName);
    void EndMatchWonBy(TeamInfo& team);

    GamePhase Phase() const { return matchStats.gamePhaseID; }
    void EnterPhase(GamePhase phase, std::string_view message, std::int64_t endTime);
    /// Whether the deadline of the current phase has come.
    bool IsPhaseOver() const;
    void AnnounceSurvivors(int count);
    /// Sends a participant who died back in after the respawn delay.
    void ScheduleRespawn(NetworkedEntity& victim);
    /// Moves every participant to the next spawn point of its team, at full health.
    void GatherAtSpawns();
    TeamInfo& AddTeam(std::string name, std::int32_t maxPlayers, std::span<const Vector3> spawns = {});
    /// The positions of the scene's spawn points whose names contain `namePart`, in any letter case.
    std::vector<Vector3> SpawnPoints(std::string_view namePart = {}) const;
    /// Logs an error when the scene has none.
    bool HasSpawnPoints() const;
    /// Gives the user a place in the team with the fewest real players, which loses a bot if it has one.
    std::shared_ptr<PlayerInfo> JoinInPlaceOfBot(const std::shared_ptr<User>& user);
    /// Takes the user and its bodies out of the match. Returns the team it left, or null if it had none.
    TeamInfo* Leave(const User& user);
    /// Tells the backend not to send the user back to this match.
    void ForbidRejoin(const User& user);
    void ReportUsers(std::vector<std::int32_t> userIDs, std::string action);
    void Kick(const User& user);

    /// "mm:ss" until the phase ends.
    std::string TimeLeft() const;
    bool HasWinner() const { return matchStats.message.starts_with(PhaseText::kWinner); }
    bool ShowsSurvivors() const;

    /// Seconds, all three.
    std::int64_t warmupTime = 0;
    std::int64_t matchTime = 0;
    std::int64_t disconnectTime = 10;  ///< From the end of the match to the shut-down.
    /// Neither the server's setting nor single player changes `warmupTime`.
    bool isWarmupFixed = false;

    std::int64_t _matchStartedTime = 0;
    std::int64_t _matchEndTime = 0;

private:
    void UpdatePhase();
    void ReportStatus(std::string status);
    void SendResult();

    bool isResultInFlight = false;
};

}  // namespace Torvane
