#pragma once

#include "game/modes/base/GameModeTwoTeams.h"

#include <unordered_map>

namespace Torvane {

class Item;

/// One rung of the arms race.
struct WeaponKillRequirement {
    static void Describe(Engine::Fields<WeaponKillRequirement>& fields);

    Asset<Item> item;
    std::int32_t killsToAdvance = 1;
};

/// Arms race: everybody carries one weapon of a fixed progression and trades it for the next after its quota of
/// kills. The first to complete the last weapon wins.
class GameModeArmsRace final : public GameModeTwoTeams {
public:
    static void Describe(Engine::Fields<GameModeArmsRace>& fields);

    void Start() override;
    void OnEntityDeath(NetworkedEntity& entity, const DamageEvent& damageSource) override;

private:
    struct Progress {
        std::size_t weaponIndex = 0;
        std::int32_t killsWithCurrentWeapon = 0;
    };

    void OnEntityGenerated(NetworkedEntity& entity) override;
    void CountKill(NetworkedEntityHumanoid& attacker);
    void AssignWeapon(NetworkedEntityHumanoid& humanoid, std::size_t weaponIndex);
    /// The kill may come from inside the old weapon's own action, which would write its stack back over the new one.
    Routine EquipNextFrame(Ref<NetworkedEntityHumanoid> humanoid, std::size_t weaponIndex);

    std::vector<WeaponKillRequirement> weaponProgression;
    /// By user id. Kept for the whole match, so that a user who returns goes on where it left off.
    std::unordered_map<std::int32_t, Progress> playerProgress;
};

}  // namespace Torvane
