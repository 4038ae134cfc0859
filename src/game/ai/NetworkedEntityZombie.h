#pragma once

#include "game/ai/NetworkedEntityAIHumanoid.h"

namespace Torvane {

/// Roams, follows gunshots and strikes at every humanoid but its own kind. A hit slows it down, and a player's kill
/// makes it drop loot.
class NetworkedEntityZombie final : public NetworkedEntityAIHumanoid {
public:
    NetworkedEntityZombie();

    void Start() override;
    bool AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) override;
    void OnDeath(const DamageEvent& damageSource) override;

    Ref<NetworkedEntityLiving> FindClosestEnemy() override;
    Ref<NetworkedEntityLiving> FindRandomEnemy() override;
    void CollectItem(NetworkedEntity& item) override;

private:
    void SpawnItems(const DamageEvent& damageSource);
};

}  // namespace Torvane
