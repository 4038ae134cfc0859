#pragma once

#include "game/entity/vehicles/NetworkedEntityVehicle.h"

namespace Torvane {

class CarControllerV2;

/// The drivable car. The server simulates it from the driver's input frames; clients only show its pose. When it dies
/// it throws its riders out and explodes, and clients put a wreck in its place.
class NetworkedEntityVehicleCar final : public NetworkedEntityVehicle {
public:
    static constexpr std::uint8_t kWrecked = 10;  ///< The state id once it has exploded.

    static void Describe(Fields<NetworkedEntityVehicleCar>& fields);

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Null on a client, once the car has started.
    MovementAbstract* GetSimulation() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    Vector3 GetPos() override;
    bool IsPlacedByItsTransform() const override { return false; }
    void OnDeath(const DamageEvent& damageSource) override;

    bool IsWrecked() const { return dataContainer.entityData.stateID == kWrecked; }

private:
    void Simulate();
    void Explode();
    /// Shows the wreck, once, if the car is one.
    void DestroyCar(Side wreckSide);

    float explosionRadius = 16;
    int maxDamage = 95;  ///< At the centre of the blast.
    Asset<Template> prefabDead;

    bool spawned = false;  ///< The wreck has been shown.
    Ref<CarControllerV2> m_Controller;
};

}  // namespace Torvane
