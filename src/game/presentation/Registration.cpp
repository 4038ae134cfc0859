/*
 * Enters the presentation components in the engine's registry, pairing each type with a string
 * name. A single call to RegisterPresentation does it all: it first hands the registry to the
 * rig's own registration function, then adds the visuals of entities, and after them the camera,
 * sky, effect, menu and helper components.
 */
#include "game/Registration.h"
#include "engine/scene/Registry.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/PlayerLobbyRenderer.h"
#include "game/presentation/RandomAudioClip.h"
#include "game/presentation/SceneHelpers.h"
#include "game/presentation/VignetteEffectController.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/objects/RendererEntityAirDrop.h"
#include "game/presentation/objects/RendererEntityBuilding.h"
#include "game/presentation/objects/RendererEntityC4Bomb.h"
#include "game/presentation/objects/RendererEntityCampfire.h"
#include "game/presentation/objects/RendererEntityItem.h"
#include "game/presentation/objects/RendererEntitySaveZone.h"
#include "game/presentation/rig/Registration.h"
#include "game/presentation/sky/DayNightCycle.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "game/presentation/sky/RainEffect.h"
#include "game/presentation/sky/WeatherController.h"
#include "game/presentation/vehicles/RendererEntityVehicleCar.h"
#include "game/presentation/vehicles/RendererEntityVehicleFlight.h"

namespace Torvane {

// A new component of this folder needs its own Add line and its header above. Each name is a
// separate literal, so renaming a class leaves the registered name as it was, and the two have to
// be changed separately.
void RegisterPresentation(Engine::Registry& registry) {
    RegisterRig(registry);
    // The base class Renderer gets no entry here: it is abstract, since Render is pure virtual,
    // and a derived visual takes over its fields by calling Inherit in its own Describe.
    registry.Add<RendererEntityAirDrop>("RendererEntityAirDrop");
    registry.Add<RendererEntityBuilding>("RendererEntityBuilding");
    registry.Add<RendererEntityC4Bomb>("RendererEntityC4Bomb");
    registry.Add<RendererEntityCampfire>("RendererEntityCampfire");
    registry.Add<RendererEntityHumanoid>("RendererEntityHumanoid");
    registry.Add<RendererEntityItem>("RendererEntityItem");
    registry.Add<RendererEntitySaveZone>("RendererEntitySaveZone");
    registry.Add<RendererEntityVehicleCar>("RendererEntityVehicleCar");
    registry.Add<RendererEntityVehicleFlight>("RendererEntityVehicleFlight");
    registry.Add<CameraController>("CameraController");
    registry.Add<DayNightCycleV2>("DayNightCycleV2");
    registry.Add<Follow>("Follow");
    registry.Add<LookAt>("LookAt");
    registry.Add<RandomAudioClip>("RandomAudioClip");
    registry.Add<TilingMaterialChanger>("TilingMaterialChanger");
    registry.Add<VignetteEffectController>("VignetteEffectController");
    // DayNightCycle and DayNightCycleV2 are two distinct types with an entry each; neither name
    // stands in for the other.
    registry.Add<DayNightCycle>("DayNightCycle");
    registry.Add<PlayerLobbyRenderer>("PlayerLobbyRenderer");
    registry.Add<RainEffect>("RainEffect");
    registry.Add<WeatherController>("WeatherController");
}

}  // namespace Torvane
