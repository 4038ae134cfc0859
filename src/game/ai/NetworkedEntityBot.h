#pragma once

#include "game/ai/NetworkedEntityAIHumanoid.h"

namespace Torvane {

/// Takes a player's place in a team. The game mode gives it its tasks.
class NetworkedEntityBot final : public NetworkedEntityAIHumanoid {
public:
    /// Adds the spectator block, so that a dead player can follow a bot.
    EntityDataContainer& GetDataHolder() override;
    void SetCanMove(bool value) override;

    /// Enemies are the participants of other teams; neither distance nor sight matters.
    Ref<NetworkedEntityLiving> FindClosestEnemy() override;
    Ref<NetworkedEntityLiving> FindRandomEnemy() override;
    /// The nearest free gun in the safe zone, which this reserves; failing that, the nearest loot box.
    Ref<NetworkedEntity> FindClosestWeapon() override;
    /// The gun replaces the primary weapon, and comes with ammunition.
    void CollectItem(NetworkedEntity& item) override;

    using NetworkedEntityLiving::IsInSafeZone;
    bool IsInSafeZone(NetworkedEntity& item) const { return IsInSafeZone(item.GetPos()); }
    /// Server: whether any bot, this one included, has reserved the gun.
    bool IsWeaponTaken(const NetworkedEntity& item) const;

private:
    void PublishState() override;
    ItemUniversalData RollLootBoxGun() override;
    bool IsEnemy(NetworkedEntityLiving& other) const;
};

}  // namespace Torvane
