#include "game/Registration.h"
#include "engine/scene/Registry.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/objects/RendererEntityAirDrop.h"
#include "game/presentation/objects/RendererEntityBuilding.h"
#include "game/presentation/objects/RendererEntityC4Bomb.h"
#include "game/presentation/objects/RendererEntityCampfire.h"
#include "game/presentation/objects/RendererEntityItem.h"
#include "game/presentation/objects/RendererEntitySaveZone.h"
#include "game/presentation/rig/Registration.h"

namespace Torvane {

void RegisterPresentation(Engine::Registry& registry) {
    RegisterRig(registry);
    registry.Add<RendererEntityAirDrop>("RendererEntityAirDrop");
    registry.Add<RendererEntityBuilding>("RendererEntityBuilding");
    registry.Add<RendererEntityC4Bomb>("RendererEntityC4Bomb");
    registry.Add<RendererEntityCampfire>("RendererEntityCampfire");
    registry.Add<RendererEntityHumanoid>("RendererEntityHumanoid");
    registry.Add<RendererEntityItem>("RendererEntityItem");
    registry.Add<RendererEntitySaveZone>("RendererEntitySaveZone");
}

}  // namespace Torvane
