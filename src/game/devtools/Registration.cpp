/*
 * Enters the developer components into the engine's registry, each under a text name.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/devtools/BuildingGrid.h"
#include "game/devtools/FigureTrials.h"
#include "game/devtools/HiResScreenShots.h"
#include "game/devtools/MovementTrials.h"
#include "game/devtools/SceneTrials.h"
#include "game/devtools/TestCreatureTasks.h"
#include "game/devtools/TestHopper.h"
#include "game/devtools/VehicleTrials.h"

namespace Torvane {

// The list is sorted by C++ type, which is why the nested TestBuilding comes first. A name here
// equals the type's own name without its enclosing class. MouseLook has an entry beside its
// subclass TestMouseLook because it is also used by itself, as the source of angles for TestInput.
// MoveInput has none, being plain data inside TestMovement.
void RegisterDevtools(Engine::Registry& registry) {
    registry.Add<BuildingGrid::TestBuilding>("TestBuilding");
    registry.Add<HiResScreenShots>("HiResScreenShots");
    registry.Add<MouseLook>("MouseLook");
    registry.Add<Test3DIcons>("Test3DIcons");
    registry.Add<TestAutoIcon>("TestAutoIcon");
    registry.Add<TestBackend>("TestBackend");
    registry.Add<TestCreatureTasks>("TestCreatureTasks");
    registry.Add<TestDirection>("TestDirection");
    registry.Add<TestDrive>("TestDrive");
    registry.Add<TestEquiper>("TestEquiper");
    registry.Add<TestHandOffset>("TestHandOffset");
    registry.Add<TestHopper>("TestHopper");
    registry.Add<TestInput>("TestInput");
    registry.Add<TestMouseLook>("TestMouseLook");
    registry.Add<TestMovement>("TestMovement");
    registry.Add<TestNewIK>("TestNewIK");
    registry.Add<TestSkinBaker>("TestSkinBaker");
    registry.Add<TestSphereCastAll>("TestSphereCastAll");
    registry.Add<TestWorld>("TestWorld");
}

}  // namespace Torvane
