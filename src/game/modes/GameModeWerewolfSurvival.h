#pragma once

#include "game/modes/base/GameModeTimed.h"

namespace Torvane {

/// Werewolf survival: the users who joined in the warm-up face a wave of werewolves, without respawns. They win if one
/// of them is alive when time runs out.
class GameModeWerewolfSurvival final : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeWerewolfSurvival>& fields);
    GameModeWerewolfSurvival();

    void Start() override;
    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    std::string MatchInfo() const override;

private:
    void StartMatch() override;
    void OnTimeUp() override;
    void SpawnInitialWave();

    std::uint8_t waveEntityID = 20;
};

}  // namespace Torvane
