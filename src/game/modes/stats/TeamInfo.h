#pragma once

#include "game/modes/stats/NewVector3.h"
#include "game/modes/stats/PlayerInfo.h"

#include <map>
#include <span>
#include <vector>

namespace Torvane {

inline constexpr std::string_view kTeamRed = "red";
inline constexpr std::string_view kTeamBlue = "blue";

/// Which records a broadcast carries, counted through the match's teams in order: `count` of them from `first` on,
/// going round to the start after the last of `total`.
struct RosterWindow {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t total = 0;

    bool Holds(std::size_t place) const { return count >= total || (place + total - first) % total < count; }
};

/// One team with its roster. Always made by std::make_shared, since its records point back at it.
class TeamInfo final : public INetworkSerializable, public std::enable_shared_from_this<TeamInfo> {
public:
    using Roster = std::vector<std::shared_ptr<PlayerInfo>>;

    TeamInfo() = default;
    TeamInfo(std::uint8_t id, std::string name) : teamID(id), teamName(std::move(name)) {}

    void Serialize(BitStream& writer) const override;
    /// Writes the records that `window` holds. `place` is that of the team's first record, and moves past its last.
    void Serialize(BitStream& writer, const RosterWindow& window, std::size_t& place) const;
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
    /// On a client: takes back from the team's record in an earlier broadcast the players that a later one left out,
    /// each until it has missed `turns` broadcasts in a row. A crowded server sends its roster in turns.
    /// `receivedUsers` are the ids of the users that it received, in order.
    void KeepRecordsLeftOut(const TeamInfo& earlier, std::span<const std::int32_t> receivedUsers, int turns);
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
