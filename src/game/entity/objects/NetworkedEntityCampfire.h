#pragma once

#include "game/entity/NetworkedEntity.h"

namespace Torvane {

/// A fire that cooks the raw food laid on it, which is its current stack.
class NetworkedEntityCampfire final : public NetworkedEntity {
public:
    static void Describe(Engine::Fields<NetworkedEntityCampfire>& fields);

    void Start() override;
    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    EntityDataContainer& GetDataHolder() override;
    /// A player takes what lies on the fire, or lays the raw food in hand on an empty one.
    void Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) override;

    /// Seconds.
    float lifeTime = 300;
    float cookingTime = 30;

private:
    void Cook();
    void SetFood(const ItemUniversalData& stack);

    double destroyTime = 0;
    double coockingTime = 0;  ///< When the food is done; 0 while nothing cooks.
};

}  // namespace Torvane
