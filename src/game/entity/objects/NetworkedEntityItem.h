#pragma once

#include "game/entity/NetworkedEntity.h"

namespace Torvane {

/// One stack lying in the world, until a player has picked all of it up or its time runs out.
class NetworkedEntityItem final : public NetworkedEntity {
public:
    static void Describe(Engine::Fields<NetworkedEntityItem>& fields);

    void Start() override;
    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    EntityDataContainer& GetDataHolder() override;
    /// A player takes as much as the inventory has room for.
    void Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) override;

    float lifeTime = 900;  ///< Seconds.

private:
    double destroyTime = 0;
};

/// Server: lays the stack down at `position`. An empty stack makes nothing.
Ref<NetworkedEntityItem> SpawnDroppedItem(World& world, Vector3 position, const ItemUniversalData& stack);
/// Server: if `weapon` is a gun, lays a stack of its rounds down next to `position`.
void SpawnAmmoBeside(World& world, Vector3 position, const ItemUniversalData& weapon);

}  // namespace Torvane
