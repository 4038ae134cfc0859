/*
 * Makes the types of the game modes known to the engine's registry under fixed names. Content
 * records, runnable modes, course triggers and spawners all go through the same call, and a new
 * mode needs its own line here.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/modes/GameModeArmsRace.h"
#include "game/modes/GameModeBR.h"
#include "game/modes/GameModeBombDefuse.h"
#include "game/modes/GameModeTDM.h"
#include "game/modes/GameModeWerewolfSurvival.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/bhop/CourseTriggers.h"
#include "game/modes/bhop/GameModeBhop.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/modes/survival/Spawners.h"

namespace Torvane {

void RegisterModes(Engine::Registry& registry) {
    // The keys are written by hand and equal the class names, so renaming a class does not change
    // its key.
    registry.Add<GameMode>("GameMode");
    registry.Add<Map>("Map");
    // Shared bases such as GameModeTwoTeams are not added; a mode takes over their fields with
    // Inherit in its Describe.
    registry.Add<GameModeTDM>("GameModeTDM");
    registry.Add<GameModeArmsRace>("GameModeArmsRace");
    registry.Add<GameModeBombDefuse>("GameModeBombDefuse");
    registry.Add<GameModeBR>("GameModeBR");
    registry.Add<GameModeWerewolfSurvival>("GameModeWerewolfSurvival");
    registry.Add<GameModeBhop>("GameModeBhop");
    registry.Add<BhopStartFinish>("BhopStartFinish");
    registry.Add<CheckPoint>("CheckPoint");
    registry.Add<GameModeLD>("GameModeLD");
    registry.Add<LDAnimalSpawner>("LDAnimalSpawner");
    registry.Add<LDCarSpawner>("LDCarSpawner");
    registry.Add<LDItemSpawner>("LDItemSpawner");
    registry.Add<LDMobSpawner>("LDMobSpawner");
    registry.Add<LDSpawnerLoot>("LDSpawnerLoot");
}

}  // namespace Torvane
