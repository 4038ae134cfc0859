/*
 * Flies a plane along a straight course and lets its passengers out on the way. Setup fixes the
 * course and must come before the first Fly; after that, the distance along the course alone
 * decides when the exits open, when everyone left is thrown out and when the plane is removed.
 * Bots leave one by one through a routine, using the same SetRidingEntity as other riders. The
 * server moves the "Simulation" child and copies its position to the state record, from which
 * clients set theirs.
 */
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"

#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityAirDrop.h"
#include "game/entity/objects/WorldObject.h"
#include "game/modes/base/GameModeBase.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kCrateHealth = 250;
// Seconds.
constexpr float kCrateHangTime = 2;
constexpr float kBotJumpInterval = 1;

}  // namespace

void NetworkedEntityVehicleFlight::Describe(Engine::Fields<NetworkedEntityVehicleFlight>& fields) {
    fields.Inherit<NetworkedEntityVehicle>();
    fields("flightHeight", &NetworkedEntityVehicleFlight::flightHeight);
    fields("speed", &NetworkedEntityVehicleFlight::speed);
    fields("startPositionOffset", &NetworkedEntityVehicleFlight::startPositionOffset);
    fields("dropRadius", &NetworkedEntityVehicleFlight::dropRadius);
    fields("maxDistance", &NetworkedEntityVehicleFlight::maxDistance);
}

Ref<NetworkedEntityVehicleFlight> NetworkedEntityVehicleFlight::Launch(GameModeBase& mode, std::string type,
                                                                       Vector2 centre, float dropRadius) {
    const auto flight = mode.SpawnEntity(EntityID::kFlight, {}).As<NetworkedEntityVehicleFlight>();
    // Null is returned, and nothing set up, when the spawn does not yield a plane.
    if (flight) flight->Setup(std::move(type), centre, dropRadius);
    return flight;
}

void NetworkedEntityVehicleFlight::Setup(std::string flightType, Vector2 centre, float radius) {
    type = std::move(flightType);
    // The second map coordinate becomes z; the height comes from the template.
    islandCenter = {centre.x, flightHeight, centre.y};
    dropRadius = radius;

    const float bearing = Random::Value() * 2 * kPi;
    // Points from the start back to the centre. A bearing of 0 gives the direction (-1, 0, 0), so
    // with an offset of 1500 the plane starts 1500 units along +x and flies towards -x.
    flightDirection = -Vector3(std::cos(bearing), 0, std::sin(bearing));
    MyTransform().SetPosition(islandCenter - flightDirection * startPositionOffset);
    // The heading is measured from +z towards +x, hence x before z: a course along +x gives 90
    // degrees.
    dataContainer.entityData.SetPos(GetPos()).SetRotHor(std::atan2(flightDirection.x, flightDirection.z) * kRadToDeg);
    // The seats belong to the visual, and passengers may sit down before the first update.
    WorldObject::Render(*this);
}

void NetworkedEntityVehicleFlight::Update() {
    WorldObject::Render(*this);
    if (IsServer()) Fly();
}

void NetworkedEntityVehicleFlight::Fly() {
    // Scaled by the frame time, so the speed does not depend on the frame rate.
    const Vector3 position = GetPos() + flightDirection * speed * Time::Delta();
    MyTransform().SetPosition(position);
    dataContainer.entityData.SetPos(position);

    // Along the course, negative before the centre. A small radius can lie between two frames, but not be missed.
    const float progress = Dot(position - islandCenter, flightDirection);
    // With the default values the plane starts at -1500 and covers 25 units a second: the exits
    // open after about 44 seconds, the rest are thrown out after 76, and the plane is removed
    // after 160.
    if (!isExtractionStarted && progress > -dropRadius) {
        isExtractionStarted = true;
        StartRoutine(Disembark());
    }
    // Not an alternative to the test above: when one frame crosses the whole radius, both run,
    // opening first. The flags keep each to a single time.
    if (isExtractionStarted && !isAllEjected && progress > dropRadius) {
        isAllEjected = true;
        EjectAllPassengers();
        if (type == "airdrop") SpawnAirdrop();
    }
    if (progress > maxDistance) DestroyVehicle();
}

// Ends by itself when no bot is left, also after the others have been thrown out together.
Routine NetworkedEntityVehicleFlight::Disembark() {
    while (EjectRandomBot()) co_await WaitForSeconds(kBotJumpInterval);
}

bool NetworkedEntityVehicleFlight::EjectRandomBot() {
    std::vector<Ref<NetworkedEntity>> bots;
    // The list is built anew for each jump, since riders may have left in the meantime. Players
    // are passed over and stay until they jump or the radius ends.
    for (const SeatData& seat : seatDatas)
        if (const auto rider = seat.GetRider(); rider && !rider.As<NetworkedEntityPlayer>()) bots.push_back(rider);
    if (bots.empty()) return false;
    Random::Pick(bots)->SetRidingEntity({});
    return true;
}

void NetworkedEntityVehicleFlight::SpawnAirdrop() {
    if (const auto crate =
            GameMode->SpawnEntity(EntityID::kAirDrop, GetPos(), {}, kCrateHealth).As<NetworkedEntityAirDrop>())
        crate->StartRoutine(crate->SetGrounded(0, kCrateHangTime));
}

// Drops the rotation, so a caller cannot turn the plane away from its course.
void NetworkedEntityVehicleFlight::NextPosition(Vector3 pos, Vector3) { NetworkedEntityVehicle::NextPosition(pos, {}); }

void NetworkedEntityVehicleFlight::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    // GetPos reads this transform and not the record, so the received position has to be copied to
    // it.
    MyTransform().SetPosition(dataContainer.entityData.pos);
}

}  // namespace Torvane
