#pragma once

#include "game/ai/creature/CreatureTask.h"

namespace Torvane {

/// An animal's whole mind, run on every tick: it picks a target, then hunts, stands its ground or flees as its
/// temperament says, and otherwise wanders with rests.
class EntityCreatureAIBase final : public CreatureTask {
public:
    using CreatureTask::CreatureTask;

    bool ShouldExecute() override { return HasRecord() && IsReady(); }
    void Execute() override;

private:
    struct Wandering;

    void ChooseEnemy();
    /// Advances the running action by one tick.
    void handleAction();
    void HandleSwitchCloserTarget(NetworkedEntityLiving& closerEnemy);
    void Hunt();
    void HandleAttack();
    void AttackAsHumanoid(NetworkedEntityHumanoid& humanoid);
    void HandleChaseTargetEntity();
    void HandleOnAttack();
    void HandlePeacefulBehaviour();
    void HandleRunAway(NetworkedEntityLiving& threat);
    void HandlePatrol(const Wandering& manner);

    void Go(Vector3 destination, CreatureState state) const;
    void Halt() const;
    float DistanceTo(NetworkedEntityLiving& other) const;

    std::uint32_t frameNumber = 0;
    Vector3 patrolDestPos{};  ///< Zero for none.
    double patrolRestEndTime = 0;
    float switchDistanceThreshold = 15;
    float runAwayRadius = 50;
};

}  // namespace Torvane
