#pragma once

#include "game/entity/NetworkedEntityLiving.h"

namespace Torvane {

/// One seat of a vehicle.
struct SeatData {
    static void Describe(Engine::Fields<SeatData>& fields);

    std::uint8_t GetSeatID() const { return seatID; }
    bool IsDriver() const { return isDriver; }
    Ref<GameObject> GetSeatObject() const { return seatGM; }
    Ref<NetworkedEntity> GetRider() const { return networkedEntity; }
    void SetRider(Ref<NetworkedEntity> rider) { networkedEntity = rider; }
    /// Where a leaving rider is placed.
    Vector3 GetExitPos() const;

    std::uint8_t seatID = 0;  ///< 1 or more, unique within the vehicle; 0 stands for no seat.
    bool isDriver = false;
    float exitPosMod = 0;     ///< Distance to the exit along the seat's right axis.
    Vector3 exitPosOffset{};  ///< Added to the exit, in world space.
    Ref<GameObject> seatGM;
    Ref<NetworkedEntity> networkedEntity;  ///< Server: the rider.
};

/// An entity that carries riders. The seat table is the server's; clients seat each rider from its replicated fields.
class NetworkedEntityVehicle : public NetworkedEntityLiving {
public:
    static void Describe(Engine::Fields<NetworkedEntityVehicle>& fields);

    void Start() override;
    void Update() override;
    /// None by default; the search of the whole tree would find a rider's.
    MovementAbstract* GetSimulation() override { return nullptr; }
    /// A player who uses the vehicle boards it, unless it is a wreck.
    void Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) override;
    void OnDeath(const DamageEvent& damageSource) override;
    /// Riders are children of their seats and would be destroyed with them, so both sides set them down first.
    void OnRemoveFromWorld() override;

    /// Takes the first free seat; false when there is none. Riders call this through SetRidingEntity.
    bool SeatRidingEntity(NetworkedEntity& entity);
    /// Frees the entity's seat and moves the entity to the seat's exit.
    void RemoveRidingEntity(NetworkedEntity& entity);
    /// Makes the frame the command of the vehicle's simulation, if `rider` is the driver.
    void Steer(NetworkedEntity& rider, const InputFrameBase& inputFrame);
    void EjectAllPassengers();
    void DestroyVehicle();

    Ref<GameObject> GetSeatObjectForSeatID(std::uint8_t seatID) const;
    /// 0 when the entity holds no seat.
    std::uint8_t GetSeatIDForRider(const NetworkedEntity& entity) const;
    /// The rider of the first occupied seat, driver or not.
    Ref<NetworkedEntity> GetFirstSeatDriver() const;
    /// Whether the entity's replicated fields put it on a driver's seat of this vehicle.
    bool IsRider(const NetworkedEntity& entity) const;
    /// The moving part of the vehicle: its child "Simulation".
    Transform& MyTransform();

protected:
    /// False once the driver has left, or its frames have stopped because it died or lost its connection.
    bool IsBeingSteered() const;

    std::vector<SeatData> seatDatas;

private:
    Ref<Transform> m_MyTransform;
    Ref<NetworkedEntity> driver;  ///< Who steered last.
    double lastSteerTime = 0;
};

}  // namespace Torvane
