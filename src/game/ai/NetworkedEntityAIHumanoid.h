#pragma once

#include "game/ai/NetworkedEntityAI.h"

namespace Torvane {

/// A humanoid that the server drives: it holds items, rides vehicles and comes down by parachute.
class NetworkedEntityAIHumanoid : public NetworkedEntityAI<NetworkedEntityHumanoid> {
public:
    void OnSetRiderEntity(Transform* seat) override;
    /// Turns the body and publishes the pitch.
    void LookAtTarget(Vector3 targetPos) override;
    /// A walkable point within about a hundred units of the ground below.
    Vector3 GetLandPosition();

protected:
    void PublishState() override;
    void OnPayloadMerged(const EntityUniversalData& received) override;
    void OnSpectated() override;

    /// The stack in the selected slot.
    ItemUniversalData& HeldStack();
    /// False for what somebody else has taken in this very frame.
    static bool CanCollect(const NetworkedEntity& item);
    /// What picking the entity up yields: a dropped item's stack or a loot box's gun. Empty for anything else.
    ItemUniversalData StackOf(NetworkedEntity& item);
    virtual ItemUniversalData RollLootBoxGun();

private:
    void Descend();

    Vector3 landPos{};
};

}  // namespace Torvane
