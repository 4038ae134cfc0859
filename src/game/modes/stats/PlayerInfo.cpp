/*
 * Keeps one participant's counters, worn items and link to a team, and gives them out in two
 * forms. The binary form carries a small part of the record and the JSON form a wider one, without
 * the network id. Nothing in the binary form marks its fields, so writer and reader must go
 * through them in the same order. The team owns its records and is held weakly in return, so code
 * that asks for it has to cope with null.
 */
#include "game/modes/stats/PlayerInfo.h"

#include "game/item/EquipmentSlot.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/online/User.h"

#include <bit>

namespace Torvane {
namespace {

/// The user without the password, token and code, which must never reach a match result.
Json PublicJson(const User& user) {
    return Json::Object({{"user_id", user.user_id},
                         {"name", user.name},
                         {"email", user.email},
                         {"country_id", user.country_id},
                         {"isBot", user.isBot},
                         {"login_type", user.login_type}});
}

}  // namespace

// This order is also the order of the item bytes on the wire, since writer and reader both loop
// over it.
const std::array<EquipmentSlot, 3> PlayerInfo::SYNC_SLOTS{EquipmentSlot::HeadGear, EquipmentSlot::ChestArmor,
                                                          EquipmentSlot::Backpack};

PlayerInfo::PlayerInfo(TeamInfo& team, std::shared_ptr<User> participant) : user(std::move(participant)) {
    SetTeamInfo(team);
    ResetPlayerStats();
}

void PlayerInfo::Serialize(BitStream& writer) const {
    writer.WriteInt(kills);
    writer.WriteInt(deaths);
    writer.WriteInt(money);
    writer.WriteUShort(networkID);
    for (const EquipmentSlot slot : SYNC_SLOTS) writer.WriteByte(GetEquipment(slot));
    // The raw bits of the float travel, so the client gets exactly the same value, with no
    // rounding.
    writer.WriteBits(32, std::bit_cast<std::uint32_t>(time));
    user->Serialize(writer);
}

void PlayerInfo::Deserialize(BitStream& reader) {
    kills = reader.ReadInt();
    deaths = reader.ReadInt();
    money = reader.ReadInt();
    networkID = reader.ReadUShort();
    for (const EquipmentSlot slot : SYNC_SLOTS) SetEquipment(slot, reader.ReadByte());
    time = std::bit_cast<float>(reader.ReadBits(32));
    // Any 32 bits can arrive here, infinity and NaN among them. The counters read before this are
    // already overwritten when it throws.
    if (!std::isfinite(time)) throw BitStreamError("lap time is not a number");
    // A record made for reading has no user yet; one that has keeps the object, which is
    // overwritten in place for all who share it.
    if (!user) user = std::make_shared<User>();
    user->Deserialize(reader);
}

Json PlayerInfo::ToJson() const {
    return Json::Object({{"user", PublicJson(*user)},
                         {"kills", kills},
                         {"pvpKills", pvpKills},
                         {"deaths", deaths},
                         {"headshots", headshots},
                         {"bodyHits", bodyHits},
                         {"otherPartsOfBodyHits", otherPartsOfBodyHits},
                         {"shotsTotal", shotsTotal},
                         {"totalDamageDone", totalDamageDone},
                         {"time", time},
                         {"money", money},
                         {"lives", lives},
                         {"defusedBombs", defusedBombs},
                         {"equipment", Json::Array(std::vector<Json>(equipment.begin(), equipment.end()))}});
}

std::string PlayerInfo::ToString() const {
    const TeamInfo* team = GetTeamInfo();
    return fmt::format(
        "PlayerInfo:\nUser: {}\nKills: {}\nPvP Kills: {}\nDeaths: {}\nHeadshots: {}\nBody Hits: {}\nOther Hits: {}\n"
        "Shots Total: {}\nTotal Damage Done: {:.2f}\nTime: {:.2f}\nMoney: {}\nLives: {}\nTeam Info: {}\n"
        "Random Spawn: {}",
        user ? user->GetFullName() : "", kills, pvpKills, deaths, headshots, bodyHits, otherPartsOfBodyHits, shotsTotal,
        totalDamageDone, time, money, lives, team ? team->GetTeamName() : "", _isRandomSpawn ? "True" : "False");
}

void PlayerInfo::ResetPlayerStats() {
    kills = deaths = headshots = bodyHits = otherPartsOfBodyHits = shotsTotal = money = defusedBombs = 0;
    totalDamageDone = 0;
    lives = 1;
    equipment = {};
}

void PlayerInfo::AddKill(bool isPvp) {
    ++kills;
    if (isPvp) ++pvpKills;
}

// Without random spawning this moves the team's own turn counter, so teammates who ask one after
// another get successive points.
Vector3 PlayerInfo::GetNextSpawnPoint() const {
    TeamInfo* team = GetTeamInfo();
    if (!team) return {};
    return _isRandomSpawn ? team->GetRandomSpawnPoint() : team->GetNextSpawnPoint();
}

// The team must already be owned by a shared_ptr: otherwise the weak pointer is empty and
// GetTeamInfo returns null.
void PlayerInfo::SetTeamInfo(TeamInfo& team) { _teamInfo = team.weak_from_this(); }

}  // namespace Torvane
