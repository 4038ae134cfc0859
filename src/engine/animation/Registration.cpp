/*
 * Enters the animation types in the registry, each under the name that it is to be known by.
 */
#include "engine/animation/Registration.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterAnimation(Registry& registry) {
    registry.Add<Animator>("Animator");
    registry.Add<AnimatorController>("AnimatorController");
}

}  // namespace Torvane::Engine
