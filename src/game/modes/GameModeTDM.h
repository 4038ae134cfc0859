#pragma once

#include "game/modes/base/GameModeTwoTeams.h"

namespace Torvane {

/// Team deathmatch: everybody spawns with a random gun and may swap it for free; the first team to reach the target
/// score of kills wins.
class GameModeTDM final : public GameModeTwoTeams {
public:
    static void Describe(Engine::Fields<GameModeTDM>& fields);

    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;
    std::optional<std::vector<ItemMarketGame>> GetMarketItems(std::int32_t userID) const override;

private:
    void OnEntityGenerated(NetworkedEntity& entity) override;

    std::vector<std::uint8_t> startingGuns;  ///< Item ids, like `shopItems`.
    std::vector<std::uint8_t> shopItems;
};

}  // namespace Torvane
