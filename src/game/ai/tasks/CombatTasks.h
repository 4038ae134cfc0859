#pragma once

#include "game/ai/tasks/EntityAIBase.h"

namespace Torvane {

/// Without a target, takes the closest enemy and heads for it.
class EntityAIFindClosestEnemy final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
};

/// While the target is in sight, keeps the range that suits the weapon and fires, reloads or strikes.
class EntityAIAttackTarget final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
    /// Follows a target that is out of sight, once the entity has come to rest.
    void ResetTask() override;

private:
    /// Heads for the range that suits the weapon in hand, and answers the distance to the target.
    float MoveTowardsTargetWithDodging2(NetworkedEntityHumanoid& entityHumanoid);
    void Strike();

    std::uint32_t frameNumber = 0;
    float distanceToTarget = 0;  ///< When the position was last re-planned.
    Cooldown walk;
};

/// Gives up a distant target for a nearer enemy in sight.
class EntityAISwitchTargetIfCloser final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;

private:
    Ref<NetworkedEntityLiving> FindCloserEnemyInSight() const;

    float switchDistanceThreshold = 15;
};

/// Turns on whoever struck last, of any team, unless the target is nearer.
class EntityAIReactToAttacked final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
};

/// Follows the target, in sight or not.
class EntityAIMoveToTarget final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
};

}  // namespace Torvane
