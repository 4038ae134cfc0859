/*
 * Gives world entities one way to take in network payloads, pose themselves and store positions.
 * An entity's `UpsertDataUniversal` calls `Merge` to update the kept record and then `ApplyPose`
 * to move the transform, with `TurnByPosition` in between where the rotation is derived. The
 * number functions read and write coordinates in one format, and the marker routine polls the
 * match until the local team is known.
 */
#include "game/entity/objects/WorldObject.h"

#include "game/entity/NetworkedEntityLiving.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/Renderer.h"
#include "game/ui/hud/CanvasWorldSpace.h"

namespace Torvane {

bool WorldObject::Merge(NetworkedEntity& entity, const EntityDataContainer& payload) {
    EntityDataContainer& kept = entity.dataContainer;
    const EntityUniversalData& received = payload.entityData;
    entity.networkID = received.networkID;
    if (kept.entityData.IsNull()) {
        kept = payload;
        return true;
    }
    EntityUniversalData& state = kept.entityData;
    // The flags are replaced, not added up, so they describe the latest payload. One that flags
    // HEALTH alone changes the health and leaves the kept position as it was.
    state.updateType = received.updateType;
    if (received.Has(UpdateType::POS)) state.pos = received.pos;
    if (received.Has(UpdateType::ROT)) state.rot = received.rot;
    if (received.Has(UpdateType::STATE)) state.stateID = received.stateID;
    if (received.Has(UpdateType::HEALTH)) state.health = received.health;
    if (received.Has(UpdateType::TEAM_ID)) state.teamID = received.teamID;
    if (received.Has(UpdateType::AIMING)) state.playerAimState = received.playerAimState;
    if (received.Has(UpdateType::SKIN_ID)) state.skinID = received.skinID;
    if (received.Has(UpdateType::RIDING_SEAT_NUM)) state.ridingSeatNum = received.ridingSeatNum;
    if (received.Has(UpdateType::RIDING_ENTITY_NETWORK_ID))
        state.ridingEntityNetworkID = received.ridingEntityNetworkID;
    if (received.Has(UpdateType::FLOAT_VALUE)) state.floatValue = received.floatValue;
    // The general item list is not merged after the first payload; an entity that needs it has to
    // take it from the payload itself.
    if (received.Has(UpdateType::CURRENT_ITEM_STACK)) kept.currentStack = payload.currentStack;
    return false;
}

bool WorldObject::Merge(NetworkedEntityLiving& entity, const EntityDataContainer& payload) {
    if (entity.IsClient() && payload.entityData.Has(UpdateType::HEALTH)) entity.SetInitHealth();
    // The cast selects the overload above. Without it this function would call itself without end.
    return Merge(static_cast<NetworkedEntity&>(entity), payload);
}

void WorldObject::ApplyPose(NetworkedEntity& entity, const EntityDataContainer& payload) {
    const EntityUniversalData& received = payload.entityData;
    if (received.Has(UpdateType::POS)) entity.GetTransform().SetPosition(received.pos);
    if (received.Has(UpdateType::ROT)) entity.GetTransform().SetLocalEulerAngles(received.rot);
}

void WorldObject::TurnByPosition(NetworkedEntity& entity) {
    const Vector3 position = entity.dataContainer.entityData.pos;
    // Yaw is x plus five times y, in degrees: x = 10 and y = 2 give 20. Height counts, z does not,
    // and pitch and roll become 0.
    entity.GetTransform().SetLocalEulerAngles({0, position.x + 5 * position.y, 0});
}

void WorldObject::Render(NetworkedEntity& entity) {
    if (const Ref<Renderer> visual = entity.GetRenderer()) visual->Render(entity);
}

void WorldObject::Remove(const NetworkedEntity& entity) {
    entity.GameMode->ServerWorld().DestroyNetworkObject(entity.networkID);
}

float WorldObject::ReadNumber(ByteReader& reader) {
    constexpr float kLargestHalf = 65504;
    const float value = reader.ReadHalf();
    // 65504 is the largest finite half float, and a greater number is written as infinity, which
    // fails this test. The value is still returned, so the caller must ask the reader whether it
    // failed.
    if (std::abs(value) > kLargestHalf) reader.MarkFailed();
    return value;
}

Vector3 WorldObject::ReadPosition(ByteReader& reader) {
    // Braces evaluate from left to right, which keeps the reads in the x, y, z order of
    // `WritePosition`. Arguments in parentheses would have no such guarantee.
    return {ReadNumber(reader), ReadNumber(reader), ReadNumber(reader)};
}

void WorldObject::WritePosition(ByteWriter& writer, Vector3 position) {
    for (const float coordinate : {position.x, position.y, position.z}) writer.WriteHalf(coordinate);
}

Routine WorldObject::ShowBombMarker(Ref<NetworkedEntity> bomb) {
    constexpr Vector3 kAbove{0, 0.5f, 0};
    // The local player may have no team yet, so this waits a second at least and asks again each
    // second.
    do {
        co_await WaitForSeconds(1);
    } while (!bomb->GameMode->GetMatchStats().GetTeamLocalUser());
    if (bomb->GameMode->GetMatchStats().GetTeamLocalUser()->teamName != "red") co_return;

    const auto canvas = CanvasWorldSpace::GetInstance();
    if (!canvas) {
        Log::Info("worldSpaceUI is null");
    } else if (const Ref<Renderer> visual = bomb->GetRenderer()) {
        canvas->SpawnItem(visual->GetCameraRoot(), kAbove, "UI/Headbar Red");
    }
}

}  // namespace Torvane
