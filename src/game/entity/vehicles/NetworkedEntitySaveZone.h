#pragma once

#include "game/entity/NetworkedEntity.h"
#include "game/network/world/TickTimer.h"

namespace Torvane {

/// One stage of the safe zone: a pause, then shrinking down to `size`. Rates count frames at the target frame rate,
/// however many frames a second the server really makes.
struct Phase {
    static void Describe(Engine::Fields<Phase>& fields);

    float GetShrinkSpeed() const { return shrinkSpeed; }
    float GetSize() const { return size; }
    float GetShrinkRate() const { return static_cast<float>(shrinkRate); }
    float GetDamageRate() const { return static_cast<float>(damageRate); }
    float GetZoneStopTime() const { return zoneStopTime; }

    float shrinkSpeed = 0.15f;  ///< Units of diameter per step.
    /// The radius at which the stage ends. With a negative one the zone closes entirely and goes on hurting.
    float size = 400;
    std::int32_t shrinkRate = 1;  ///< Frames per step.
    std::int32_t damageRate = 1;  ///< Frames per hit on those outside.
    float zoneStopTime = 30;      ///< Seconds; the first stage has no pause.
};

/// The battle royale's safe zone: an upright cylinder that shrinks by phases and hurts the living outside it. Its
/// diameter is the state record's float value.
class NetworkedEntitySaveZone final : public NetworkedEntity {
public:
    static void Describe(Engine::Fields<NetworkedEntitySaveZone>& fields);

    void Update() override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;

    float GetZoneRadius() const { return dataContainer.entityData.floatValue / 2; }
    /// The phase after the current one, or null.
    const Phase* NextPhase() const { return HasNextPhase() ? &phases[currentPhase + 1] : nullptr; }
    bool HasNextPhase() const { return currentPhase + 1 < phases.size(); }

private:
    void Advance();
    void Shrink(const Phase& phase);
    void HurtThoseOutside(float radius);
    void ReportDeadline(float secondsFromNow) const;
    void SpawnTag();

    std::vector<Phase> phases;  ///< The largest first.
    std::size_t currentPhase = 0;
    double zoneTime = 0;  ///< The game time at which the current pause ends.
    TickTimer steps;      ///< Of the target frame rate.
    std::int32_t ticks = 0;
    bool isZoneShrinkTimeSet = false;
};

}  // namespace Torvane

/// Refuses rates and speeds that would divide by zero.
template <>
struct Torvane::Engine::FieldCodec<Torvane::Phase> {
    static void Read(Torvane::Phase& phase, const Json& json, const FieldContext& context);
};
