#pragma once

#include "game/modes/stats/GamePhase.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/network/ChatMessage.h"
#include "game/network/KillChatItem.h"

#include <optional>

namespace Torvane {

/// One kill, for the match result.
struct KillDetailInfo {
    Json ToJson() const;

    std::int32_t attackerUserID = 0;
    NewVector3 attackerPos;
    std::int32_t victimUserID = 0;
    NewVector3 victimPos;
    std::int32_t hitTypeID = 0;
    std::int32_t weaponID = 0;
    std::int64_t recordedAt = 0;  ///< Unix seconds.
};

/// The replicated state of a match. The server's game mode owns it and broadcasts it; a client replaces its copy with
/// each one received, but for the records that a roster sent in turns left out (see TakeBroadcast). Searches return
/// the earliest match in team order, or null.
class MatchStats final : public INetworkSerializable {
public:
    static constexpr std::uint8_t kViewModeFree = 1;
    static constexpr std::uint8_t kViewModeFirstPersonOnly = 2;

    MatchStats() = default;
    MatchStats(MatchStats&&) = default;
    MatchStats& operator=(MatchStats&&) = default;

    void Serialize(BitStream& writer) const override;
    /// Throws BitStreamError for a blob that is cut short or malformed.
    void Deserialize(BitStream& reader) override;
    /// The blob for one broadcast, at most `maxBytes` long. The kill-feed items and chat lines in it leave the
    /// statistics; those that do not fit wait for the next one, unless one of them does not fit even alone, which is
    /// dropped. When the whole roster does not fit beside one item of each feed, the records go out in turns: each
    /// blob carries as many as fit, from where the one before stopped. Empty when not even the teams fit, and then the
    /// feeds are dropped.
    std::vector<std::uint8_t> TakeBroadcast(std::size_t maxBytes);
    /// Whether a blob this long, out of at most `maxBytes`, may be one that carries the roster in turns. A record with
    /// a name of the longest that accounts allow takes 57 bytes at most.
    static bool MayHoldPartOfTheRoster(std::size_t blobBytes, std::size_t maxBytes) {
        return blobBytes + 64 > maxBytes;
    }
    /// On a client, for statistics just read from a blob that may hold only part of the roster: takes back from the
    /// `earlier` ones the records left out, each until `kRosterTurns` broadcasts in a row have missed it.
    void KeepRecordsLeftOut(const MatchStats& earlier);
    static constexpr int kRosterTurns = 8;
    /// The match result as the backend takes it.
    Json ToJson() const;
    /// An independent copy, without the kill feed and the chat.
    MatchStats DeepCopy() const;

    void AddTeam(std::shared_ptr<TeamInfo> team) { teamsInfo.push_back(std::move(team)); }
    const std::vector<std::shared_ptr<TeamInfo>>& GetTeamsInfo() const { return teamsInfo; }
    void UpdateTeamsInfo(std::vector<std::shared_ptr<TeamInfo>> teams) { teamsInfo = std::move(teams); }
    void AddMessage(ChatMessage line);

    TeamInfo* GetTeamByName(std::string_view teamName) const;
    TeamInfo* GetTeamByUserID(std::int32_t userID) const;
    TeamInfo* GetTeamLocalUser() const;
    TeamInfo* GetTeamWhereLessRealPlayers() const;
    TeamInfo* GetTeamWhereLessPlayers() const;
    /// A team with at least `targetScore` kills.
    TeamInfo* CheckWinnerTeam(std::int32_t targetScore) const;
    TeamInfo* GetLeaderTeam() const;
    TeamInfo* GetLosingTeam() const;
    /// "blue" for "red", and "red" for any other name.
    TeamInfo* GetOppositeTeam(std::string_view teamName) const;
    std::shared_ptr<PlayerInfo> GetPlayerInfoByUserID(std::int32_t userID) const;
    /// The real users.
    std::vector<std::shared_ptr<User>> GetAllPlayers() const;
    bool RemovePlayer(std::int32_t userID);
    void ResetAllTeamsScore();
    bool IsViewModeChangeAllowed() const { return ruleGameViewMode == kViewModeFree; }

    std::vector<std::shared_ptr<TeamInfo>> teamsInfo;
    std::int32_t target_score = 0;
    std::int64_t started_at = 0;  ///< Unix seconds, like `ended_at` and `phaseEndTime`.
    std::int64_t ended_at = 0;
    std::int32_t gamemode_id = 0;
    std::int32_t map_id = 0;
    float world_time = 0;  ///< Sky time, 0..1.
    std::uint8_t weather_type = 0;
    GamePhase gamePhaseID = GamePhase::Warmup;
    std::string message = "NONE";  ///< A localisation term, a term and an argument joined by ":", or plain text.
    std::int64_t phaseEndTime = 0;
    std::int32_t serverTPS = 0;
    std::uint8_t ruleGameViewMode = 0;
    std::vector<KillChatItem> killChatItems;  ///< Not broadcast yet, like `chatMessages`.
    std::vector<ChatMessage> chatMessages;
    std::vector<KillDetailInfo> killDetailInfos;

private:
    /// How much of each list goes into one blob.
    struct Portion {
        /// Gives up the least important item of a feed left, down to one of each; false when nothing is left to give.
        bool ShrinkFeeds();

        std::size_t records = 0;  ///< From `rosterCursor` on.
        std::size_t kills = 0;
        std::size_t chatLines = 0;
    };

    MatchStats(const MatchStats&) = default;
    Portion Everything() const;
    void Serialize(BitStream& writer, Portion portion) const;
    std::optional<std::string> NameOf(std::int32_t userID) const;
    /// Names the feeds' items from the roster, where it knows them.
    void NameFeeds();
    std::size_t CountRecords() const;

    std::size_t rosterCursor = 0;  ///< On a server: the place in the roster where the next blob's records start.
};

}  // namespace Torvane
