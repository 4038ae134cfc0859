#pragma once

#include <functional>

#include "game/entity/NetworkedEntityHumanoid.h"

namespace Torvane {

/// What bots, zombies and animals have in common: the server walks them with a path agent and a list of tasks, and a
/// client only shows what the snapshots say. `Base` is the humanoid or the plain living entity.
template <class Base>
class NetworkedEntityAI : public Base {
public:
    static void Describe(Engine::Fields<NetworkedEntityAI>& fields);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpsertDataUniversal(const EntityDataContainer& dataContainerNew) override;
    void SetSpectateEntity(const EntityDataContainer& dataHolder) override;
    void NextPosition(Vector3 pos, Vector3 rot) override;
    Vector3 GetPos() override;
    bool IsPlacedByItsTransform() const override { return false; }

    /// Whether a body, anybody's, is the first thing on the line to the target's eye. There is no view cone, and the
    /// answer is kept for `sightInterval`.
    bool CanSeeTarget() override;
    /// A walkable point that the entity can reach, or its own position when ten tries find none.
    Vector3 GetRandomPosition() override;
    /// Takes the item out of the world.
    void CollectItem(NetworkedEntity& item) override;
    /// Halved at night, in fog and in rain.
    float GetBotViewDistance() const;

protected:
    using Filter = std::function<bool(NetworkedEntityLiving&)>;

    /// Above all ground; walkable points are looked for from here.
    static constexpr float kSkyHeight = 250;

    /// Server: writes this tick's state into the record. The tasks run afterwards.
    virtual void PublishState();
    /// Server: runs every task whose condition holds, and resets the others.
    virtual void RunTasks();
    /// Client: the ids of a payload have been copied and its flagged fields merged.
    virtual void OnPayloadMerged(const EntityUniversalData& /*received*/) {}
    /// Client: the server says that this client follows this entity.
    virtual void OnSpectated();

    Transform& MovementTransform();
    void Face(Quaternion rotation);
    Vector3 EyePosition();
    /// The nearest living entity inside the safe zone that passes the filter, measured between visuals.
    Ref<NetworkedEntityLiving> ClosestLiving(const Filter& isEnemy);
    /// One of the living humanoids with a team that pass the filter.
    Ref<NetworkedEntityLiving> RandomParticipant(const Filter& isEnemy);
    /// The damage step of what a hit slows down.
    bool TakeSlowingHit(const DamageEvent& damageSource, std::uint8_t damage);
    static bool IsFromPlayer(const DamageEvent& damageSource);

    float maxBotSeeDistance = 150;
    Vector2 patrolWalkRange{400, 400};  ///< Half-widths on x and z.
    float sightInterval = 0.25f;        ///< Seconds.
    float slowDownDuration = 1.75f;     ///< Seconds.
    float slowDownFactor = 0.5f;

private:
    void OnPlayerUpdate();
    void HandleBotLogic();
    bool LookForTarget();
    Routine SlowDown();

    bool cachedCanSeeTarget = false;
    double nextCanSeeTargetCheckTime = 0;
    float originalSpeed = 0;
};

extern template class NetworkedEntityAI<NetworkedEntityLiving>;
extern template class NetworkedEntityAI<NetworkedEntityHumanoid>;

}  // namespace Torvane
