/*
 * On the server, steps the zone at the target frame rate: each step picks the phase from the
 * radius alone, shrinks the diameter once that phase's pause is over, and hurts the living
 * outside. The diameter is kept in the entity's state record, so the step that shrinks it and the
 * code that asks for the radius share one value. A change of phase and the first shrinking step of
 * a phase each report a deadline to the game mode. A client takes the state it receives, draws it,
 * and adds a marker the first time.
 */
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"

#include "game/core/Utils.h"
#include "game/core/app/Settings.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/entity/objects/WorldObject.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/GameModeBR.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/Renderer.h"
#include "game/ui/hud/CanvasWorldSpace.h"

void Torvane::Engine::FieldCodec<Torvane::Phase>::Read(Torvane::Phase& phase, const Json& json,
                                                       const FieldContext& context) {
    FieldsOf<Torvane::Phase>().Read(&phase, json, context);
    if (phase.shrinkRate <= 0 || phase.damageRate <= 0 || phase.shrinkSpeed <= 0)
        Fail("a zone phase's rates and speed must be greater than 0");
}

namespace Torvane {
namespace {

constexpr std::uint8_t kZoneDamage = 2;
constexpr float kSmallestDiameter = 0.0001f;
constexpr Vector3 kMarkerOffset{0, 50, 0};

// A car is exempt but the people in it are not; only the passengers of the plane are spared along
// with their vehicle.
bool IsExempt(const Ref<NetworkedEntityLiving>& entity) {
    return entity.As<NetworkedEntityVehicle>() || entity.As<NetworkedEntityItemLootBox>() ||
           entity->GetRidingEntity().As<NetworkedEntityVehicleFlight>();
}

}  // namespace

void Phase::Describe(Engine::Fields<Phase>& fields) {
    fields("shrinkSpeed", &Phase::shrinkSpeed);
    fields("size", &Phase::size);
    fields("shrinkRate", &Phase::shrinkRate);
    fields("damageRate", &Phase::damageRate);
    fields("zoneStopTime", &Phase::zoneStopTime);
}

void NetworkedEntitySaveZone::Describe(Engine::Fields<NetworkedEntitySaveZone>& fields) {
    fields.Inherit<NetworkedEntity>();
    fields("phases", &NetworkedEntitySaveZone::phases);
}

void NetworkedEntitySaveZone::Update() {
    if (!IsServer()) return WorldObject::Render(*this);
    // `ticks` goes up after the step, so the first step sees 0, which is a multiple of every rate.
    steps.Advance(Time::Delta(), Settings::GetInstance().PacedFrameRate(), [this](float) {
        Advance();
        ++ticks;
    });
}

void NetworkedEntitySaveZone::Advance() {
    const float radius = GetZoneRadius();
    // The phases must be sorted from large to small, as the first one below the radius wins. With
    // sizes 400 and 200, a radius of 500 gives the first phase; at exactly 400 the second takes
    // over.
    const auto phase = std::ranges::find_if(phases, [&](const Phase& candidate) { return candidate.size < radius; });
    // Once the radius is down to the last phase's size, neither shrinking nor damage goes on.
    if (phase == phases.end()) return;

    if (const auto index = static_cast<std::size_t>(phase - phases.begin()); index != currentPhase) {
        currentPhase = index;
        // Lets the first shrinking step after the pause report a deadline of its own.
        isZoneShrinkTimeSet = false;
        zoneTime = Time::Now() + phase->zoneStopTime;
        ReportDeadline(phase->zoneStopTime);
    }
    // The counter is not reset between phases, so after a pause the first step waits for the next
    // multiple of `shrinkRate`. Damage does not wait for the pause.
    if (Time::Now() > zoneTime && ticks % phase->shrinkRate == 0) Shrink(*phase);
    if (ticks % phase->damageRate == 0) HurtThoseOutside(radius);
}

void NetworkedEntitySaveZone::Shrink(const Phase& phase) {
    const float diameter = dataContainer.entityData.floatValue;
    if (!std::exchange(isZoneShrinkTimeSet, true)) {
        const float frames = diameter / phase.shrinkSpeed * phase.GetShrinkRate();
        ReportDeadline(frames / static_cast<float>(Settings::GetInstance().PacedFrameRate()));
    }
    const float smaller = diameter - phase.shrinkSpeed;
    // The last remainder is cut to an exact 0, because HurtThoseOutside compares the radius with 0
    // to see whether the zone is closed.
    dataContainer.entityData.SetFloat(smaller < kSmallestDiameter ? 0 : smaller);
}

void NetworkedEntitySaveZone::HurtThoseOutside(float radius) {
    // Reads the radius again, after a possible Shrink in this step, whereas `radius` is the one
    // from before it. Without this test, someone standing exactly at the centre of a closed zone
    // would be spared, as 0 > 0 is false.
    const bool isClosed = GetZoneRadius() == 0;
    const auto damage = DamageEvent::CauseZoneDamage(this, nullptr, HitType::DEFAULT);
    // A copy: a death adds to the registry, and the one that ends the match takes this zone out of it.
    const auto entities = GameMode->ServerWorld().GetLivingEntities();
    for (const auto& entity : entities) {
        if (IsExempt(entity)) continue;
        if (isClosed || Length(Flat(entity->GetPos() - GetPos())) > radius)
            entity->AttackEntityFrom(damage, kZoneDamage);
    }
}

// Sends an absolute Unix time with the fraction of the delay cut off: 12.9 seconds count as 12. In
// any other mode nothing is reported.
void NetworkedEntitySaveZone::ReportDeadline(float secondsFromNow) const {
    if (const auto mode = GameMode.As<GameModeBR>())
        mode->UpdateZonePhase(Utils::GetUnixTimeNow() + static_cast<std::int64_t>(secondsFromNow));
}

void NetworkedEntitySaveZone::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    // Merge must run on every update, not only for its result; that result then limits the marker
    // to one per client.
    const bool isFirst = WorldObject::Merge(*this, entityDataHolder);
    WorldObject::ApplyPose(*this, entityDataHolder);
    if (isFirst && !IsServer()) SpawnTag();
}

void NetworkedEntitySaveZone::SpawnTag() {
    const auto canvas = CanvasWorldSpace::GetInstance();
    if (const auto visual = GetRenderer(); canvas && visual)
        canvas->SpawnSaveZoneMarker(visual->GetCameraRoot(), kMarkerOffset, "\nname:" + Name());
}

}  // namespace Torvane
