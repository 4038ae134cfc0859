#pragma once

#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/ai/tasks/EntityAIBase.h"

namespace Torvane {

/// The vocabulary that the tasks of animals share.
class CreatureTask : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

protected:
    bool HasRecord() const;
    /// None for an entity that is no animal.
    CreatureBehaviourType Temperament() const;
    void SetState(CreatureState state) const;
    /// Runs `distance` straight away from the point.
    void FleeFrom(Vector3 threat, float distance) const;
};

}  // namespace Torvane
