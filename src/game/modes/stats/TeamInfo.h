#pragma once

#include "game/modes/stats/NewVector3.h"
#include "game/modes/stats/PlayerInfo.h"

#include <map>
#include <span>
#include <vector>

namespace Torvane {

inline constexpr std::string_view kTeamRed = "red";
inline constexpr std::string_view kTeamBlue = "blue";

/// One team with its roster. Always made by std::make_shared, since its records point back at it.
class TeamInfo final : public INetworkSerializable, public std::enable_shared_from_this<TeamInfo> {
public:
    using Roster = std::vector<std::shared_ptr<PlayerInfo>>;

    TeamInfo() = default;
    TeamInfo(std::uint8_t id, std::string name) : teamID(id), teamName(std::move(name)) {}

    void Serialize(BitStream& writer) const override;
    /// Writes at most `botBudget` bot records, and takes those written off the budget.
    void Serialize(BitStream& writer, int& botBudget) const;
    void Deserialize(BitStream& reader) override;
    Json ToJson() const;
    /// An independent copy, with its own records and users.
    std::shared_ptr<TeamInfo> DeepCopy() const;

    /// Adds the user and returns its record. A user who left this team earlier gets the old record back.
    std::shared_ptr<PlayerInfo> AddPlayer(std::shared_ptr<User> user);
    /// Takes the record off the roster; a real user's is kept for a return and for the result.
    bool RemovePlayer(std::int32_t userID);
    /// Puts the records of users who left back on the roster.
    void FillDataFromCache();
    /// Exchanges players, kills and score with `teamB`; ids, names and spawn points stay with the side.
    void SwapPlayersBetweenTeams(TeamInfo& teamB);

    const Roster& GetPlayersInfo() const { return playersInfo; }
    std::shared_ptr<PlayerInfo> GetPlayerInfoByID(std::int32_t userID) const;
    std::shared_ptr<PlayerInfo> GetRandomPlayerInfo() const;
    std::shared_ptr<User> GetFirstBot() const;
    /// Real users only.
    int GetPlayersCount() const { return GetTotalCount() - GetBotsCount(); }
    int GetBotsCount() const;
    int GetTotalCount() const { return static_cast<int>(playersInfo.size()); }

    void SetSpawns(std::span<const Vector3> positions);
    /// The spawn points in turn; zero without any.
    Vector3 GetNextSpawnPoint();
    Vector3 GetRandomSpawnPoint() const;

    void SetMaxPlayersInTeam(std::int32_t count) { maxPlayersInTeam = count; }
    std::int32_t GetMaxPlayersInTeam() const { return maxPlayersInTeam; }
    bool CanPlayerJoinInTeam() const { return GetTotalCount() < maxPlayersInTeam; }

    std::uint8_t GetTeamID() const { return teamID; }
    const std::string& GetTeamName() const { return teamName; }
    void AddTeamKills() { ++teamKills; }
    std::int32_t GetTeamKills() const { return teamKills; }
    void AddTeamScore() { ++teamScore; }
    std::int32_t GetTeamScore() const { return teamScore; }
    void SetWinner(bool winner) { isWinner = winner; }
    void ResetTeamStats();

    std::uint8_t teamID = 0;
    std::string teamName;
    Roster playersInfo;  ///< In joining order.
    std::int32_t teamKills = 0;
    std::int32_t teamScore = 0;  ///< Rounds won.
    bool isWinner = false;
    std::vector<NewVector3> teamSpawns;
    std::int32_t lastSpawnPointIdx = 0;

private:
    void AdoptRecords();

    std::map<std::int32_t, std::shared_ptr<PlayerInfo>> playersInfoCache;  ///< Users who left, by id.
    std::int32_t maxPlayersInTeam = 0;
};

}  // namespace Torvane
