/*
 * Holds the state of a match and turns it into a bit stream for clients and into JSON.
 * TakeBroadcast chooses how many player records, kill-feed items and chat lines fit a size limit,
 * serialises them, advances the roster cursor and removes the feed items it sent. On the receiving
 * side Deserialize rebuilds the state, and KeepRecordsLeftOut then fills in players that the blob
 * had no room for. The queries search the teams in list order and return pointers to objects that
 * the teams list still owns.
 */
#include "game/modes/stats/MatchStats.h"

#include "engine/base/Half.h"
#include "engine/base/Strings.h"
#include "game/core/app/GameManager.h"
#include "game/online/User.h"

#include <algorithm>

namespace Torvane {
namespace {

constexpr std::size_t kMaxChatBytes = 64;
/// Lines beyond this backlog are dropped, so that flooding the chat cannot use up the server's memory.
constexpr std::size_t kMaxWaitingChatLines = 256;

using Teams = std::vector<std::shared_ptr<TeamInfo>>;

// Turns the end iterator, which the searches give for no match or an empty list, into null.
TeamInfo* TeamAt(const Teams& teams, Teams::const_iterator place) {
    return place == teams.end() ? nullptr : place->get();
}

template <class Predicate>
TeamInfo* FirstTeam(const Teams& teams, Predicate matches) {
    return TeamAt(teams, std::ranges::find_if(teams, [&](const auto& team) { return matches(*team); }));
}

void WriteChatLine(BitStream& writer, const ChatMessage& line) {
    // The cut counts bytes and may fall inside a UTF-8 character, which is why the reader passes
    // the text through ValidUtf8.
    const std::string_view text = std::string_view(line.message).substr(0, kMaxChatBytes);
    writer.WriteInt(line.userID);
    // Written as a signed integer because ReadCount expects one; each character then takes a whole
    // byte, as that check assumes.
    writer.WriteInt(static_cast<std::int32_t>(text.size()));
    for (const char byte : text) writer.WriteByte(static_cast<std::uint8_t>(byte));
}

ChatMessage ReadChatLine(BitStream& reader) {
    ChatMessage line;
    line.userID = reader.ReadInt();
    std::string text(static_cast<std::size_t>(reader.ReadCount()), '\0');
    for (char& byte : text) byte = static_cast<char>(reader.ReadByte());
    line.message = Strings::ValidUtf8(text);
    return line;
}

template <class T>
void EraseFirst(std::vector<T>& list, std::size_t count) {
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

Json KillDetailInfo::ToJson() const {
    return Json::Object({{"attackerUserID", attackerUserID},
                         {"attackerPos", attackerPos.ToJson()},
                         {"victimUserID", victimUserID},
                         {"victimPos", victimPos.ToJson()},
                         {"hitTypeID", hitTypeID},
                         {"weaponID", weaponID},
                         {"recordedAt", recordedAt}});
}

void MatchStats::Serialize(BitStream& writer) const { Serialize(writer, Everything()); }

// The portion that leaves nothing out. The plain Serialize uses it, and TakeBroadcast starts from
// it.
MatchStats::Portion MatchStats::Everything() const {
    return {.records = CountRecords(), .kills = killChatItems.size(), .chatLines = chatMessages.size()};
}

std::size_t MatchStats::CountRecords() const {
    std::size_t count = 0;
    for (const auto& team : teamsInfo) count += team->GetPlayersInfo().size();
    return count;
}

// The feed counts in the portion must not exceed the lists, since they are used to take the first
// items of each. Any change to the order or type of a field has to be repeated in Deserialize.
void MatchStats::Serialize(BitStream& writer, Portion portion) const {
    writer.WriteInt(target_score);
    writer.WriteLong(started_at);
    writer.WriteLong(ended_at);
    writer.WriteInt(gamemode_id);
    writer.WriteInt(map_id);
    // Sent in half precision, so the receiver gets a rounded time.
    writer.WriteUShort(Engine::FloatToHalf(world_time));
    writer.WriteByte(weather_type);
    writer.WriteByte(static_cast<std::uint8_t>(gamePhaseID));
    // WriteString throws for long or non-ASCII text; the conversion makes sure that a message
    // cannot stop the broadcast.
    writer.WriteString(BitStream::ToWireText(message));
    writer.WriteLong(phaseEndTime);
    writer.WriteInt(serverTPS);
    writer.WriteByte(ruleGameViewMode);

    const std::size_t roster = CountRecords();
    // The cursor may date from a larger roster, so it is wrapped: 9 with 6 records left starts at
    // 3. An empty roster is handled apart because the remainder would divide by zero.
    const RosterWindow window{
        .first = roster == 0 ? 0 : rosterCursor % roster, .count = portion.records, .total = roster};
    // One position runs through all teams, because the window counts records over the whole roster
    // and may begin in one team and end in another.
    std::size_t place = 0;
    writer.WriteInt(static_cast<std::int32_t>(teamsInfo.size()));
    for (const auto& team : teamsInfo) team->Serialize(writer, window, place);
    writer.WriteInt(static_cast<std::int32_t>(portion.kills));
    for (const KillChatItem& item : std::span(killChatItems).first(portion.kills)) item.Serialize(writer);
    writer.WriteInt(static_cast<std::int32_t>(portion.chatLines));
    for (const ChatMessage& line : std::span(chatMessages).first(portion.chatLines)) WriteChatLine(writer, line);
}

// Replaces the whole object first, so nothing of an earlier state remains. A read past the end
// throws and leaves it partly filled.
void MatchStats::Deserialize(BitStream& reader) {
    *this = MatchStats();
    target_score = reader.ReadInt();
    started_at = reader.ReadLong();
    ended_at = reader.ReadLong();
    gamemode_id = reader.ReadInt();
    map_id = reader.ReadInt();
    world_time = Engine::HalfToFloat(reader.ReadUShort());
    weather_type = reader.ReadByte();
    gamePhaseID = static_cast<GamePhase>(reader.ReadByte());
    message = reader.ReadString();
    phaseEndTime = reader.ReadLong();
    serverTPS = reader.ReadInt();
    ruleGameViewMode = reader.ReadByte();

    for (int left = reader.ReadCount(); left > 0; --left)
        teamsInfo.emplace_back(std::make_shared<TeamInfo>())->Deserialize(reader);
    for (int left = reader.ReadCount(); left > 0; --left) killChatItems.emplace_back().Deserialize(reader);
    for (int left = reader.ReadCount(); left > 0; --left)
        chatMessages.emplace_back(ReadChatLine(reader)).Username = "unknown";
    // Names are looked up in the team records, so this has to follow the teams.
    NameFeeds();
}

// An id that is not found keeps the name it has, so the method can run again once more records are
// present.
void MatchStats::NameFeeds() {
    for (KillChatItem& item : killChatItems) {
        item.KillerName = NameOf(item.killerUserID).value_or(item.KillerName);
        item.VictimName = NameOf(item.victimUserID).value_or(item.VictimName);
    }
    for (ChatMessage& line : chatMessages) line.Username = NameOf(line.userID).value_or(line.Username);
}

// The ids are gathered from all teams before any team takes back earlier records, so the list
// holds only players that came with this blob. A team without a namesake in the earlier state is
// left as received.
void MatchStats::KeepRecordsLeftOut(const MatchStats& earlier) {
    std::vector<std::int32_t> received;
    for (const auto& team : teamsInfo)
        for (const auto& info : team->GetPlayersInfo()) received.push_back(info->user->user_id);
    std::ranges::sort(received);
    for (const auto& team : teamsInfo)
        if (const TeamInfo* before = earlier.GetTeamByName(team->teamName))
            team->KeepRecordsLeftOut(*before, received, kRosterTurns);
    // Feed items whose player was outside the window can get their names now that the earlier
    // records are back.
    NameFeeds();
}

std::optional<std::string> MatchStats::NameOf(std::int32_t userID) const {
    // User id 0 stands for nobody and is not looked up.
    const auto info = userID == 0 ? nullptr : GetPlayerInfoByUserID(userID);
    return info ? std::optional(info->user->name) : std::nullopt;
}

// Halves the chat down to one line before it touches the kills, and returns false when neither can
// shrink further. From 5 lines and 3 kills the steps are 2 lines, 1 line, 1 kill. A feed that is
// empty stays empty.
bool MatchStats::Portion::ShrinkFeeds() {
    if (chatLines > 1)
        chatLines /= 2;
    else if (kills > 1)
        kills /= 2;
    else
        return false;
    return true;
}

std::vector<std::uint8_t> MatchStats::TakeBroadcast(std::size_t maxBytes) {
    BitStream writer;
    // Measures by serialising for real, so the writer is left holding the portion tried last. Each
    // path below must therefore end with a call for the portion that is to be sent.
    const auto fits = [&](const Portion& portion) {
        writer.Clear();
        Serialize(writer, portion);
        return static_cast<std::size_t>(writer.ByteLength()) <= maxBytes;
    };
    Portion portion = Everything();
    const std::size_t roster = portion.records;
    const Portion least{.records = roster,
                        .kills = std::min<std::size_t>(portion.kills, 1),
                        .chatLines = std::min<std::size_t>(portion.chatLines, 1)};
    // If the whole roster fits with at most one item of each feed, the halving below is sure to
    // end at a portion that fits.
    if (fits(least)) {
        // The whole roster, and the feeds halved until they fit beside it.
        while (!fits(portion) && portion.ShrinkFeeds()) {
        }
    } else {
        // The roster in turns, a quarter of it at least, so that no record waits long; the feeds fill the rest.
        portion.records = (roster + 3) / 4;
        // The quarter is rounded up, so 10 records start with (10 + 3) / 4 = 3.
        while (!fits(portion) && portion.ShrinkFeeds()) {
        }
        // Then as many records as fit, found by halving the range: a blob grows with each record.
        std::size_t fitting = fits(portion) ? portion.records : 0;
        // Between the rounds, fitting is a count that fits, or 0 if none has been shown to, and
        // tooMany is one that does not; the full roster has just failed. With 10 records and 3
        // fitting, the first try is 6, and the loop ends when the two are neighbours.
        for (std::size_t tooMany = roster; fitting + 1 < tooMany;) {
            portion.records = (fitting + tooMany) / 2;
            (fits(portion) ? fitting : tooMany) = portion.records;
        }
        portion.records = fitting;
        // The last try of the search may have been one that failed, so the writer is filled again
        // here. If the portion still does not fit, it has no records, and the chat is given up
        // before the kills.
        if (!fits(portion)) portion.chatLines = 0;
        if (!fits(portion)) portion.kills = 0;
        if (!fits(portion)) {
            // Nothing goes out, and the feeds would only pile up.
            killChatItems.clear();
            chatMessages.clear();
            return {};
        }
    }

    // The length is taken without the end marker, which travels only if the last byte has a bit to spare.
    std::vector<std::uint8_t> blob(static_cast<std::size_t>(writer.ByteLength()));
    // After 13 bits the marker goes into the second byte; after 16 bits it would need a third
    // byte, which the blob does not have, so it is not copied.
    writer.ToBytes(blob);
    // The next broadcast goes on where this one stopped and wraps around: from 8, 3 of 10 records
    // lead to 1. A complete roster resets the cursor.
    rosterCursor = portion.records < roster ? (rosterCursor % roster + portion.records) % roster : 0;
    // A first item that did not fit even alone and without any record would hold back every item behind it. A chat
    // line was tried alone only when no kill-feed item was waiting.
    const bool isKillTooLarge = portion.kills == 0 && !killChatItems.empty();
    const bool isLineTooLarge = portion.chatLines == 0 && !chatMessages.empty() && killChatItems.empty();
    // Only what was written is removed, and only after writing; the rest keeps its order for the
    // next broadcast.
    EraseFirst(killChatItems, isKillTooLarge ? 1 : portion.kills);
    EraseFirst(chatMessages, isLineTooLarge ? 1 : portion.chatLines);
    return blob;
}

// Unlike the bit stream, this carries the detailed kill records and leaves out the kill feed and
// the chat.
Json MatchStats::ToJson() const {
    Json teams = Json::Array();
    for (const auto& team : teamsInfo) teams.Add(team->ToJson());
    Json kills = Json::Array();
    for (const KillDetailInfo& kill : killDetailInfos) kills.Add(kill.ToJson());
    return Json::Object({{"teamsInfo", teams},
                         {"target_score", target_score},
                         {"started_at", started_at},
                         {"ended_at", ended_at},
                         {"gamemode_id", gamemode_id},
                         {"map_id", map_id},
                         {"world_time", world_time},
                         {"weather_type", weather_type},
                         {"gamePhaseID", static_cast<int>(gamePhaseID)},
                         {"message", message},
                         {"phaseEndTime", phaseEndTime},
                         {"serverTPS", serverTPS},
                         {"ruleGameViewMode", ruleGameViewMode},
                         {"killDetailInfos", kills}});
}

// Copying the object copies only the pointers to the teams, so each team is replaced by a copy of
// its own; otherwise later changes to the match would show in the result. Feed items still waiting
// to be sent are not taken along.
MatchStats MatchStats::DeepCopy() const {
    MatchStats copy(*this);
    copy.killChatItems.clear();
    copy.chatMessages.clear();
    for (auto& team : copy.teamsInfo) team = team->DeepCopy();
    return copy;
}

void MatchStats::AddMessage(ChatMessage line) {
    // When the backlog is full the new line is the one refused; those already waiting keep their
    // place.
    if (chatMessages.size() < kMaxWaitingChatLines) chatMessages.push_back(std::move(line));
}

TeamInfo* MatchStats::GetTeamByName(std::string_view teamName) const {
    return FirstTeam(teamsInfo, [&](const TeamInfo& team) { return team.teamName == teamName; });
}

TeamInfo* MatchStats::GetTeamByUserID(std::int32_t userID) const {
    return FirstTeam(teamsInfo, [&](const TeamInfo& team) { return team.GetPlayerInfoByID(userID) != nullptr; });
}

TeamInfo* MatchStats::GetTeamLocalUser() const {
    const auto& user = GameManager::GetInstance()->localUser;
    return user ? GetTeamByUserID(user->user_id) : nullptr;
}

TeamInfo* MatchStats::GetTeamWhereLessRealPlayers() const {
    // With equal counts the team that comes first in the list is returned, here and in the other
    // least and greatest searches.
    return TeamAt(teamsInfo, std::ranges::min_element(teamsInfo, {}, &TeamInfo::GetPlayersCount));
}

TeamInfo* MatchStats::GetTeamWhereLessPlayers() const {
    return TeamAt(teamsInfo, std::ranges::min_element(teamsInfo, {}, &TeamInfo::GetTotalCount));
}

TeamInfo* MatchStats::CheckWinnerTeam(std::int32_t targetScore) const {
    // If several teams have reached the score, the first in the list wins, even if a later one has
    // more kills.
    return FirstTeam(teamsInfo, [&](const TeamInfo& team) { return team.teamKills >= targetScore; });
}

TeamInfo* MatchStats::GetLeaderTeam() const {
    // A tie also yields a team: at 0 to 0 the leader and the losing team are both the first one,
    // so a draw has to be recognised by comparing scores.
    return TeamAt(teamsInfo, std::ranges::max_element(teamsInfo, {}, &TeamInfo::teamKills));
}

TeamInfo* MatchStats::GetLosingTeam() const {
    return TeamAt(teamsInfo, std::ranges::min_element(teamsInfo, {}, &TeamInfo::teamKills));
}

TeamInfo* MatchStats::GetOppositeTeam(std::string_view teamName) const {
    // Every name other than the red team's leads to red.
    TeamInfo* team = GetTeamByName(teamName == kTeamRed ? kTeamBlue : kTeamRed);
    if (!team) Log::Warning("Opposite team not found by name.");
    return team;
}

std::shared_ptr<PlayerInfo> MatchStats::GetPlayerInfoByUserID(std::int32_t userID) const {
    for (const auto& team : teamsInfo)
        if (auto info = team->GetPlayerInfoByID(userID)) return info;
    return nullptr;
}

std::vector<std::shared_ptr<User>> MatchStats::GetAllPlayers() const {
    std::vector<std::shared_ptr<User>> users;
    for (const auto& team : teamsInfo)
        for (const auto& info : team->playersInfo)
            if (!info->user->isBot) users.push_back(info->user);
    return users;
}

bool MatchStats::RemovePlayer(std::int32_t userID) {
    TeamInfo* team = GetTeamByUserID(userID);
    // False if no team has the user.
    return team && team->RemovePlayer(userID);
}

void MatchStats::ResetAllTeamsScore() {
    for (const auto& team : teamsInfo) team->ResetTeamStats();
    // The kill records belong to the scores and go with them; the feeds that wait to be sent stay.
    killDetailInfos.clear();
}

}  // namespace Torvane
