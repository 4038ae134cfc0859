/*
 * Enters the rig's five component types in the registry it is given, each under a string that
 * spells its class name. A sixth type would need its header and its own line here.
 */
#include "game/presentation/rig/Registration.h"

#include "engine/scene/Registry.h"
#include "game/presentation/rig/AnimationEvent.h"
#include "game/presentation/rig/BodyIK.h"
#include "game/presentation/rig/ClothingManager.h"
#include "game/presentation/rig/FullBodyAimIK.h"
#include "game/presentation/rig/HumanoidIK.h"

namespace Torvane {

void RegisterRig(Engine::Registry& registry) {
    registry.Add<AnimationEvent>("AnimationEvent");
    registry.Add<BodyIK>("BodyIK");
    registry.Add<ClothingManager>("ClothingManager");
    registry.Add<FullBodyAimIK>("FullBodyAimIK");
    registry.Add<HumanoidIK>("HumanoidIK");
}

}  // namespace Torvane
