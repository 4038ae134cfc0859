#pragma once

#include "game/entity/NetworkedEntity.h"

namespace Torvane {

/// A timed explosive: the bomb of bomb defuse and, with half the fuse and half the radius, the raiding charge of the
/// open-world modes.
class NetworkedEntityC4Bomb final : public NetworkedEntity {
public:
    static void Describe(Engine::Fields<NetworkedEntityC4Bomb>& fields);

    void Start() override;
    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    /// Defuses it. In bomb defuse only the defenders can.
    void Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) override;

    void Explode();
    bool HasExploded() const { return dataContainer.entityData.stateID == kExploded; }
    float GetLifeTime() const { return lifeTime; }

    float lifeTime = 300;  ///< Seconds from placing to the explosion.
    float explosionRadius = 26;
    int maxDamage = 100;

private:
    static constexpr std::uint8_t kExploded = 1;

    double destroyTime = 0;
};

}  // namespace Torvane
