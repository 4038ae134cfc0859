/*
 * Keeps a team's roster beside a store of users who left, and moves records between the two as
 * users leave and return. Records are shared, so a move keeps their counters, and each points back
 * at its team; code that brings in records from elsewhere ends with AdoptRecords. A broadcast
 * writes a window of the match-wide roster, and a client fills the gaps from its earlier copy.
 * Searches read the user of each record unchecked, so it must be set before they run.
 */
#include "game/modes/stats/TeamInfo.h"

#include "game/online/User.h"

#include <algorithm>

namespace Torvane {
namespace {

bool IsBot(const std::shared_ptr<PlayerInfo>& info) { return info->user->isBot; }
std::int32_t UserID(const std::shared_ptr<PlayerInfo>& info) { return info->user->user_id; }

// Copying the record alone would leave both copies sharing one user. The copy still points at the
// old team until AdoptRecords runs.
void ReplaceByCopy(std::shared_ptr<PlayerInfo>& info) {
    info = std::make_shared<PlayerInfo>(*info);
    info->user = std::make_shared<User>(*info->user);
}

}  // namespace

void TeamInfo::Serialize(BitStream& writer) const {
    std::size_t place = 0;
    Serialize(writer, {.count = playersInfo.size(), .total = playersInfo.size()}, place);
}

void TeamInfo::Serialize(BitStream& writer, const RosterWindow& window, std::size_t& place) const {
    writer.WriteByte(teamID);
    writer.WriteString(BitStream::ToWireText(teamName));
    writer.WriteInt(teamKills);
    writer.WriteInt(teamScore);
    writer.WriteBool(isWinner);
    // The count precedes the records, so a first pass counts without moving `place`. With 10
    // records in two teams of 5, and a window of 4 from place 8, places 8, 9, 0 and 1 are held:
    // the first team writes 2 records and leaves `place` at 5, the second writes 2 more.
    int count = 0;
    for (std::size_t i = 0; i < playersInfo.size(); ++i) count += window.Holds(place + i) ? 1 : 0;
    writer.WriteInt(count);
    for (const auto& info : playersInfo)
        if (window.Holds(place++)) info->Serialize(writer);
}

void TeamInfo::Deserialize(BitStream& reader) {
    teamID = reader.ReadByte();
    teamName = reader.ReadString();
    teamKills = reader.ReadInt();
    teamScore = reader.ReadInt();
    isWinner = reader.ReadBool();
    // Records are made anew, never updated, so a pointer kept from before still shows the old
    // values.
    playersInfo.clear();
    for (int left = reader.ReadCount(); left > 0; --left)
        playersInfo.emplace_back(std::make_shared<PlayerInfo>())->Deserialize(reader);
    AdoptRecords();
}

Json TeamInfo::ToJson() const {
    Json records = Json::Array();
    for (const auto& info : playersInfo) records.Add(info->ToJson());
    Json spawns = Json::Array();
    for (const NewVector3& spawn : teamSpawns) spawns.Add(spawn.ToJson());
    return Json::Object({{"teamID", teamID},
                         {"teamName", teamName},
                         {"playersInfo", records},
                         {"teamKills", teamKills},
                         {"teamScore", teamScore},
                         {"isWinner", isWinner},
                         {"teamSpawns", spawns},
                         {"lastSpawnPointIdx", lastSpawnPointIdx}});
}

std::shared_ptr<TeamInfo> TeamInfo::DeepCopy() const {
    auto copy = std::make_shared<TeamInfo>(*this);
    for (auto& info : copy->playersInfo) ReplaceByCopy(info);
    for (auto& [userID, info] : copy->playersInfoCache) ReplaceByCopy(info);
    copy->AdoptRecords();
    return copy;
}

std::shared_ptr<PlayerInfo> TeamInfo::AddPlayer(std::shared_ptr<User> user) {
    std::shared_ptr<PlayerInfo> info = GetPlayerInfoByID(user->user_id);
    // Taken out of the store even when the user is on the roster, so that no old record stays
    // behind for a later return.
    auto cached = playersInfoCache.extract(user->user_id);
    if (info)
        Log::Warning("user already exists");
    else
        info = playersInfo.emplace_back(cached ? cached.mapped() : std::make_shared<PlayerInfo>(*this, user));
    // Last, since the lines above still read `user`. A returning user's old record gets the new
    // user object here.
    info->user = std::move(user);
    return info;
}

bool TeamInfo::RemovePlayer(std::int32_t userID) {
    const auto record = std::ranges::find(playersInfo, userID, UserID);
    if (record == playersInfo.end()) return false;
    if (!IsBot(*record)) playersInfoCache[userID] = *record;
    playersInfo.erase(record);
    return true;
}

void TeamInfo::FillDataFromCache() {
    // The store keeps its entries, and the check stops a second call from adding anyone twice.
    for (const auto& [userID, info] : playersInfoCache)
        if (!GetPlayerInfoByID(userID)) playersInfo.push_back(info);
}

void TeamInfo::KeepRecordsLeftOut(const TeamInfo& earlier, std::span<const std::int32_t> receivedUsers, int turns) {
    for (const auto& info : earlier.playersInfo) {
        // The search needs ids in ascending order. With 8 turns a record is kept through 7 misses
        // and dropped at the eighth.
        if (std::ranges::binary_search(receivedUsers, UserID(info)) || info->broadcastsMissed + 1 >= turns) continue;
        ++info->broadcastsMissed;
        // The record itself is taken, not a copy, so its count of misses carries over to the next
        // broadcast.
        playersInfo.push_back(info);
    }
    AdoptRecords();
}

void TeamInfo::SwapPlayersBetweenTeams(TeamInfo& teamB) {
    std::swap(playersInfo, teamB.playersInfo);
    std::swap(playersInfoCache, teamB.playersInfoCache);
    std::swap(teamKills, teamB.teamKills);
    std::swap(teamScore, teamB.teamScore);
    AdoptRecords();
    teamB.AdoptRecords();
}

std::shared_ptr<PlayerInfo> TeamInfo::GetPlayerInfoByID(std::int32_t userID) const {
    const auto record = std::ranges::find(playersInfo, userID, UserID);
    return record == playersInfo.end() ? nullptr : *record;
}

std::shared_ptr<PlayerInfo> TeamInfo::GetRandomPlayerInfo() const {
    return playersInfo.empty() ? nullptr : Random::Pick(playersInfo);
}

std::shared_ptr<User> TeamInfo::GetFirstBot() const {
    const auto record = std::ranges::find_if(playersInfo, IsBot);
    return record == playersInfo.end() ? nullptr : (*record)->user;
}

int TeamInfo::GetBotsCount() const { return static_cast<int>(std::ranges::count_if(playersInfo, IsBot)); }

void TeamInfo::SetSpawns(std::span<const Vector3> positions) {
    teamSpawns = std::vector<NewVector3>(positions.begin(), positions.end());
}

Vector3 TeamInfo::GetNextSpawnPoint() {
    if (teamSpawns.empty()) return {};
    // The counter grows without wrapping and the remainder picks the point: with 3 points, counts
    // 0 to 3 give points 0, 1, 2 and 0.
    return teamSpawns[static_cast<std::size_t>(lastSpawnPointIdx++) % teamSpawns.size()].ToVector3();
}

Vector3 TeamInfo::GetRandomSpawnPoint() const {
    return teamSpawns.empty() ? Vector3{} : Random::Pick(teamSpawns).ToVector3();
}

void TeamInfo::ResetTeamStats() {
    teamKills = teamScore = 0;
    for (const auto& info : playersInfo) info->ResetPlayerStats();
}

// Stored records are included because AddPlayer hands one back without setting its team.
void TeamInfo::AdoptRecords() {
    for (const auto& info : playersInfo) info->SetTeamInfo(*this);
    for (const auto& [userID, info] : playersInfoCache) info->SetTeamInfo(*this);
}

}  // namespace Torvane
