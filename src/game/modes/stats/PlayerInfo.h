#pragma once

#include "game/core/Prelude.h"
#include "game/modes/stats/BitStream.h"

#include <array>
#include <memory>

namespace Torvane {

class TeamInfo;
class User;
enum class EquipmentSlot : std::uint8_t;

/// The match record of one participant, user or bot. Its team and its entity share it.
class PlayerInfo final : public INetworkSerializable {
public:
    /// The worn items that travel to clients: head gear, chest armour, backpack.
    static const std::array<EquipmentSlot, 3> SYNC_SLOTS;

    PlayerInfo() = default;
    PlayerInfo(TeamInfo& team, std::shared_ptr<User> participant);

    void Serialize(BitStream& writer) const override;
    void Deserialize(BitStream& reader) override;
    Json ToJson() const;
    std::string ToString() const;

    /// Starts the record afresh, except for `pvpKills` and `time`.
    void ResetPlayerStats();
    void AddKill(bool isPvp);
    void AddDeath() { ++deaths; }
    void AddHeadshot() { ++headshots; }
    void AddBodyHits() { ++bodyHits; }
    void AddOtherPartsOfBodyHits() { ++otherPartsOfBodyHits; }
    void AddShot() { ++shotsTotal; }
    void AddDamage(float damage) { totalDamageDone += damage; }
    void SetTime(float seconds) { time = seconds; }
    float GetTime() const { return time; }

    /// One of the team's spawn points; zero without a team.
    Vector3 GetNextSpawnPoint() const;
    void SetRandomSpawn(bool isRandom) { _isRandomSpawn = isRandom; }
    void SetEquipment(EquipmentSlot slot, std::uint8_t id) { equipment.at(static_cast<std::size_t>(slot)) = id; }
    std::uint8_t GetEquipment(EquipmentSlot slot) const { return equipment.at(static_cast<std::size_t>(slot)); }

    /// Null once the statistics that held the team are gone, as they are on a client after every update.
    TeamInfo* GetTeamInfo() const { return _teamInfo.lock().get(); }
    void SetTeamInfo(TeamInfo& team);
    const std::shared_ptr<User>& GetUser() const { return user; }
    std::uint16_t GetNetworkID() const { return networkID; }
    void SetNetworkID(std::uint16_t id) { networkID = id; }

    std::shared_ptr<User> user;  ///< Never null in a record that a team holds.
    std::int32_t kills = 0;
    std::int32_t pvpKills = 0;  ///< Kills of victims that were not bots.
    std::int32_t deaths = 0;
    std::int32_t headshots = 0;
    std::int32_t bodyHits = 0;
    std::int32_t otherPartsOfBodyHits = 0;
    std::int32_t shotsTotal = 0;
    float totalDamageDone = 0;
    float time = 0;  ///< Best lap in seconds; 0 for none.
    std::int32_t money = 0;
    std::int32_t lives = 0;  ///< Respawns in hand.
    std::int32_t defusedBombs = 0;
    std::array<std::uint8_t, 28> equipment{};  ///< Worn item ids by inventory index.
    std::uint16_t networkID = 0;               ///< Of the participant's latest entity.
    int broadcastsMissed = 0;                  ///< On a client: the broadcasts in a row that have left the record out.

private:
    std::weak_ptr<TeamInfo> _teamInfo;
    bool _isRandomSpawn = false;
};

}  // namespace Torvane
