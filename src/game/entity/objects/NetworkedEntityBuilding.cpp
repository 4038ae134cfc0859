/*
 * Keeps a door's open state and hit points in the replicated data and tells the renderer when
 * either changes. Changes come from a player's interaction, from `SetDoorHitPoints` or from a
 * replicated update, and each path writes the data before it calls the renderer, which is handed
 * this entity. `Save` and `Load` share one order of fields and must change together.
 */
#include "game/entity/objects/NetworkedEntityBuilding.h"

#include "engine/base/Error.h"
#include "engine/physics/RaycastHit.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/WorldObject.h"
#include "game/online/User.h"
#include "game/presentation/objects/RendererEntityBuilding.h"

namespace Torvane {
namespace {

constexpr float kDoorHitPoints = 100;

}  // namespace

void NetworkedEntityBuilding::Start() {
    NetworkedEntity::Start();
    for (const auto& collider : GetComponentsInChildren<Engine::Collider>()) collider->SetEnabled(true);
    // The id is written only when the owner is a player with an account, so a loaded `userID` is
    // kept otherwise.
    if (const auto builder = GetOwnerNetworkedEntity().As<NetworkedEntityPlayer>(); builder && builder->GetUser())
        userID = builder->GetUser()->user_id;
}

void NetworkedEntityBuilding::Update() { WorldObject::Render(*this); }

void NetworkedEntityBuilding::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    WorldObject::ApplyPose(*this, entityDataHolder);
    const auto visual = GetRenderer().As<RendererEntityBuilding>();
    if (!visual) return;
    // Only the parts present in the update are reported, so one that carries just a pose sets off
    // no door event.
    if (entityDataHolder.entityData.Has(UpdateType::STATE)) visual->OnDoorEvent(*this);
    if (entityDataHolder.entityData.Has(UpdateType::FLOAT_VALUE)) visual->OnDoorHPEvent(*this);
}

void NetworkedEntityBuilding::SetOwner(Ref<NetworkedEntity> owner) {
    NetworkedEntity::SetOwner(owner);
    SetDoorHitPoints(kDoorHitPoints);
}

void NetworkedEntityBuilding::Interact(NetworkedEntity& user, const Engine::RaycastHit& hit) {
    const std::string& part = hit.GetGameObject().Name();
    if ((part != "Door" && part != "door") || !dynamic_cast<NetworkedEntityPlayer*>(&user)) return;
    dataContainer.entityData.SetState(IsDoorOpen() ? 0 : kDoorOpen);
    if (const auto visual = GetRenderer().As<RendererEntityBuilding>()) visual->OnDoorEvent(*this);
}

void NetworkedEntityBuilding::Load(ByteReader& reader) {
    const float hitPoints = WorldObject::ReadNumber(reader);
    const Vector3 position = WorldObject::ReadPosition(reader);
    const Vector3 rotation{0, WorldObject::ReadNumber(reader), 0};
    userID = reader.ReadI32();
    // Checked after the last read and before hit points and pose are applied, so one test covers
    // the whole record.
    if (reader.Failed()) Engine::Fail("a building's record is damaged");

    SetDoorHitPoints(hitPoints);
    dataContainer.entityData.SetPos(position).SetRot(rotation);
    NextPosition(position, rotation);
}

void NetworkedEntityBuilding::Save(ByteWriter& writer) {
    writer.WriteHalf(dataContainer.entityData.floatValue);
    WorldObject::WritePosition(writer, GetPos());
    // A half float moves in steps of 0.25 between 256 and 512, so a yaw of 300.1 comes back as
    // 300. Whether the door is open is not written.
    writer.WriteHalf(GetTransform().LocalEulerAngles().y);
    writer.WriteI32(userID);
}

void NetworkedEntityBuilding::SetDoorHitPoints(float hitPoints) {
    dataContainer.entityData.SetFloat(hitPoints);
    if (const auto visual = GetRenderer().As<RendererEntityBuilding>()) visual->OnDoorHPEvent(*this);
}

}  // namespace Torvane
