/*
 * Keeps the seats of a vehicle and decides whose input may steer it. Riders come and go through
 * their own SetRidingEntity, which leads to SeatRidingEntity and RemoveRidingEntity here;
 * ejecting, death and destruction all take that same way out. Steering does not ask the seat table
 * who sits where but the rider's replicated fields, and remembers the last driver and the time of
 * the last frame. Subclasses use that memory to notice that nobody is driving any more.
 */
#include "game/entity/vehicles/NetworkedEntityVehicle.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"

#include <algorithm>

namespace Torvane {
namespace {

/// Seconds; longer than the gaps of a poor connection.
constexpr double kSteeringTimeout = 1;

/// The first seat that passes the test, or null.
template <class Seats, class Predicate>
auto* FindSeat(Seats& seats, Predicate matches) {
    // The pointer leads into the vector itself, so a caller can change the seat through it, but it
    // must not outlive a change in the vector's size.
    const auto seat = std::ranges::find_if(seats, matches);
    return seat == seats.end() ? nullptr : &*seat;
}

}  // namespace

void SeatData::Describe(Engine::Fields<SeatData>& fields) {
    fields("seatID", &SeatData::seatID);
    fields("isDriver", &SeatData::isDriver);
    fields("exitPosMod", &SeatData::exitPosMod);
    fields("exitPosOffset", &SeatData::exitPosOffset);
    fields("seatGM", &SeatData::seatGM);
}

// With the seat at (10, 0, 5), its right axis along x, an `exitPosMod` of 2 and an offset of (0,
// 1, 0), the exit is (12, 1, 5). A negative `exitPosMod` puts it on the left.
Vector3 SeatData::GetExitPos() const {
    const Transform& seat = seatGM->GetTransform();
    return seat.Position() + exitPosOffset + seat.Right() * exitPosMod;
}

void NetworkedEntityVehicle::Describe(Engine::Fields<NetworkedEntityVehicle>& fields) {
    fields.Inherit<NetworkedEntityLiving>();
    fields("seatDatas", &NetworkedEntityVehicle::seatDatas);
}

void NetworkedEntityVehicle::Start() {
    NetworkedEntityLiving::Start();
    // GetSeatIDForRider answers 0 for "no seat", so a seat with that id could not be told from
    // none. The error is only logged; the vehicle goes on.
    if (std::ranges::any_of(seatDatas, [](const SeatData& seat) { return seat.seatID == 0; }))
        Log::Error("seat id must be greater than 0");
}

void NetworkedEntityVehicle::Update() {
    if (IsServer() && GetPos().y < kKillHeight) DestroyVehicle();
}

Transform& NetworkedEntityVehicle::MyTransform() {
    // Searched on first use and kept. The child has to exist, since the result is dereferenced at
    // once.
    if (!m_MyTransform) m_MyTransform = GetTransform().Find("Simulation");
    return *m_MyTransform;
}

void NetworkedEntityVehicle::Interact(NetworkedEntity& user, const Engine::RaycastHit&) {
    if (IsAlive() && dynamic_cast<NetworkedEntityPlayer*>(&user)) user.SetRidingEntity(this);
}

void NetworkedEntityVehicle::Steer(NetworkedEntity& rider, const InputFrameBase& inputFrame) {
    // Comes before anything is stored, so that a passenger's frames neither move the vehicle nor
    // keep the timeout from running out.
    if (!IsRider(rider)) return;
    driver = rider;
    lastSteerTime = Time::Now();
    if (MovementAbstract* simulation = GetSimulation()) simulation->SetMovementDir(inputFrame);
}

bool NetworkedEntityVehicle::IsBeingSteered() const {
    // The seat is checked again because `driver` stays set after its owner has left; the time
    // covers a driver who still sits there but sends nothing.
    return driver && IsRider(*driver) && Time::Now() - lastSteerTime <= kSteeringTimeout;
}

void NetworkedEntityVehicle::OnDeath(const DamageEvent& damageSource) {
    EjectAllPassengers();
    NetworkedEntityLiving::OnDeath(damageSource);
}

void NetworkedEntityVehicle::OnRemoveFromWorld() {
    // A client's seat table is empty, so the riders are sought where they sit.
    for (const auto& entity : GetComponentsInChildren<NetworkedEntity>(true))
        if (entity->GetRidingEntity() == this) entity->SetRidingEntity({});
}

bool NetworkedEntityVehicle::SeatRidingEntity(NetworkedEntity& entity) {
    // Seats fill in the order of the table, whatever their ids, so the first to board gets the
    // wheel only if a driver's seat is listed first.
    SeatData* seat = FindSeat(seatDatas, [](const SeatData& candidate) { return !candidate.GetRider(); });
    if (seat) seat->SetRider(entity);
    return seat != nullptr;
}

void NetworkedEntityVehicle::RemoveRidingEntity(NetworkedEntity& entity) {
    SeatData* seat = FindSeat(seatDatas, [&](const SeatData& candidate) { return candidate.GetRider() == &entity; });
    // An entity without a seat here is not moved either.
    if (!seat) return;
    entity.NextPosition(seat->GetExitPos(), {});
    seat->SetRider({});
}

void NetworkedEntityVehicle::EjectAllPassengers() {
    // Leaving a seat clears its rider but does not erase the seat, so the loop stays valid while
    // SetRidingEntity changes the table.
    for (const SeatData& seat : seatDatas)
        if (const auto rider = seat.GetRider()) rider->SetRidingEntity({});
}

void NetworkedEntityVehicle::DestroyVehicle() {
    // Runs on both sides, while the removal itself is left to the server.
    EjectAllPassengers();
    if (IsServer()) GameMode->ServerWorld().DestroyNetworkObject(networkID);
}

Ref<GameObject> NetworkedEntityVehicle::GetSeatObjectForSeatID(std::uint8_t seatID) const {
    const SeatData* seat = FindSeat(seatDatas, [&](const SeatData& candidate) { return candidate.seatID == seatID; });
    return seat ? seat->seatGM : nullptr;
}

std::uint8_t NetworkedEntityVehicle::GetSeatIDForRider(const NetworkedEntity& entity) const {
    const SeatData* seat =
        FindSeat(seatDatas, [&](const SeatData& candidate) { return candidate.GetRider().Get() == &entity; });
    return seat ? seat->seatID : 0;
}

Ref<NetworkedEntity> NetworkedEntityVehicle::GetFirstSeatDriver() const {
    const SeatData* seat = FindSeat(seatDatas, [](const SeatData& candidate) { return !!candidate.GetRider(); });
    return seat ? seat->GetRider() : nullptr;
}

bool NetworkedEntityVehicle::IsRider(const NetworkedEntity& entity) const {
    const EntityUniversalData& state = entity.dataContainer.entityData;
    // Both parts must hold. If only seat 1 is a driver's seat, an entity with this vehicle's id
    // and seat number 2 is a passenger, and gets false.
    return state.ridingEntityNetworkID == networkID && std::ranges::any_of(seatDatas, [&](const SeatData& seat) {
               return seat.isDriver && seat.seatID == state.ridingSeatNum;
           });
}

}  // namespace Torvane
