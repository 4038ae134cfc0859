/*
 * Forwards animation events to the linked rig by their type string; without a link it logs once at
 * the start and drops them.
 */
#include "game/presentation/rig/AnimationEvent.h"

#include "game/presentation/rig/HumanoidIK.h"

namespace Torvane {

void AnimationEvent::Describe(Fields<AnimationEvent>& fields) { fields("humanoid", &AnimationEvent::humanoid); }

void AnimationEvent::Start() {
    if (!humanoid) Log::Info("failed to get humanoid");
}

void AnimationEvent::OnAnimationEvent(std::string_view eventType) {
    if (humanoid) humanoid->OnAnimationEventCalled(eventType);
}

}  // namespace Torvane
