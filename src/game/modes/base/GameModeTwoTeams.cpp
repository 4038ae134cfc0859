/*
 * Keeps two teams filled and decides the match by kills. Teams are made and filled with bots at
 * initialization; after that, joins and departures swap users and bots one for one. Without spawn
 * points no team is made.
 */
#include "game/modes/base/GameModeTwoTeams.h"

namespace Torvane {

void GameModeTwoTeams::Describe(Engine::Fields<GameModeTwoTeams>& fields) {
    fields.Inherit<GameModeTimed>();
    fields("teamPlayersCount", &GameModeTwoTeams::teamPlayersCount);
}

void GameModeTwoTeams::OnMatchInitialization() {
    if (HasSpawnPoints()) {
        for (const std::string_view name : {kTeamRed, kTeamBlue}) {
            TeamInfo& team = AddTeam(std::string(name), teamPlayersCount, SpawnPoints(name));
            while (team.CanPlayerJoinInTeam()) SpawnBot(team.AddPlayer(GetNextBot()), 0);
        }
    }
    GameModeTimed::OnMatchInitialization();
}

void GameModeTwoTeams::OnConnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnConnected(user);
    if (const auto info = JoinInPlaceOfBot(user)) SpawnPlayer(info, 0);
}

void GameModeTwoTeams::OnDisconnected(const std::shared_ptr<User>& user) {
    GameModeTimed::OnDisconnected(user);
    // Leave returns null for a user who had no team, and then no bot is added.
    if (TeamInfo* team = Leave(*user)) SpawnBot(team->AddPlayer(GetNextBot()), 0);
}

void GameModeTwoTeams::StartMatch() {
    GameModeTimed::StartMatch();
    GatherAtSpawns();
}

void GameModeTwoTeams::OnTimeUp() {
    TeamInfo* leader = matchStats.GetLeaderTeam();
    // The strict comparison turns equal kills into a draw: 12 to 9 is a win for the leader, 10 to
    // 10 is not.
    if (leader && matchStats.GetLosingTeam()->GetTeamKills() < leader->GetTeamKills())
        EndMatchWonBy(*leader);
    else
        EndMatch(PhaseText::kDraw);
}

bool GameModeTwoTeams::SaluteIfOver() {
    if (IsMatchEnded()) matchStats.message = "GG WP";
    return IsMatchEnded();
}

}  // namespace Torvane
