#pragma once

#include "game/modes/base/GameModeTwoTeams.h"

namespace Torvane {

class NetworkedEntityC4Bomb;

/// Bomb defuse: rounds without respawns. Red wins one by planting a charge that explodes, blue by defusing it or
/// holding out, either by eliminating the other. Each round opens with a buy phase; the sides switch at half time.
class GameModeBombDefuse final : public GameModeTwoTeams {
public:
    static void Describe(Engine::Fields<GameModeBombDefuse>& fields);

    void Start() override;
    void Update() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    bool IsMatchStarted() const override { return IsRoundOpen() || Phase() == GamePhase::Intermission; }
    std::optional<std::vector<ItemMarketGame>> GetMarketItems(std::int32_t userID) const override;
    bool IsShopOpen() const override { return Phase() == GamePhase::BuyPhase; }
    bool DropsOnDeath(std::uint8_t itemID) const override;
    std::string MatchInfo() const override;

    /// Only an attacker takes the bomb up, and plants it only while the round is fought and has no bomb yet.
    static bool MayCarryBomb(const NetworkedEntity& holder);
    bool MayPlant(const NetworkedEntity& holder) const;
    /// What a charge reports, on the server. Only one planted in the active phase becomes the round's bomb.
    void SetBomb(NetworkedEntityC4Bomb& bomb, Ref<NetworkedEntity> owner);
    void SetBombExploded();
    void SetBombDefused(NetworkedEntity& defuser);
    Ref<NetworkedEntityC4Bomb> GetEntityC4Bomb() const { return entityC4Bomb; }
    std::int32_t GetCurrentRound() const { return _currentRound; }

private:
    enum class BombState { NotPlanted, Planted, Exploded, Defused };

    void OnEntityGenerated(NetworkedEntity& entity) override;
    void StartMatch() override;
    void UpdateMatch() override;

    /// The round is being fought and has no winner yet.
    bool IsRoundOpen() const { return Phase() == GamePhase::ActiveRound || Phase() == GamePhase::BombPlanted; }
    void StartNextRound();
    void StartRound();
    /// `winnerName` is empty when nobody has won.
    void EndRound(std::string_view winnerName, std::string_view result);
    void CheckWinConditions();
    void GiveRoundRewards(std::string_view winnerName);
    void SwitchSides();
    void ClearMap();
    void SpawnPlayers();
    void PrepareForRound(const std::shared_ptr<PlayerInfo>& info);
    void AssignBombToTerrorists();
    void JoinAsSpectator(const std::shared_ptr<User>& user);
    void DropBomb(const PlayerInfo& info);
    bool HasSurvivors(std::string_view teamName) const;

    std::int32_t maxRounds = 8;
    std::int64_t roundTime = 0;  ///< Seconds, like `buyTime`.
    std::int64_t buyTime = 7;
    std::int32_t rewardWin = 3000;
    std::int32_t rewardLoss = 1500;
    std::int32_t streakLossBonus = 500;  ///< For the losers, times the round's number.
    std::vector<std::uint8_t> redShop;   ///< Item ids, like `blueShop`.
    std::vector<std::uint8_t> blueShop;

    std::int32_t _currentRound = 0;  ///< From 1.
    BombState bombState = BombState::NotPlanted;
    Ref<NetworkedEntityC4Bomb> entityC4Bomb;
};

}  // namespace Torvane
