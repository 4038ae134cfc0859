/*
 * Gives animal tasks their shared helpers; SetState and FleeFrom use entity unchecked, so a test
 * such as HasRecord has to come first.
 */
#include "game/ai/creature/CreatureTask.h"

namespace Torvane {

bool CreatureTask::HasRecord() const { return entity && !entity->dataContainer.entityData.IsNull(); }

CreatureBehaviourType CreatureTask::Temperament() const {
    const auto creature = entity.As<NetworkedEntityCreature>();
    return creature ? creature->GetCreatureBehaviourType() : CreatureBehaviourType::None;
}

void CreatureTask::SetState(CreatureState state) const {
    entity->dataContainer.entityData.SetState(static_cast<std::uint8_t>(state));
}

void CreatureTask::FleeFrom(Vector3 threat, float distance) const {
    const Vector3 here = entity->GetPos();
    // From x = 10 with the threat at x = 7 and a distance of 20, the goal is x = 30.
    HeadFor(here + Normalized(here - threat) * distance);
    SetState(CreatureState::Running);
}

}  // namespace Torvane
