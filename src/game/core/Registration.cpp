/*
 * Enters the core's types in the engine's registry, each under a text name. The names are written
 * out as literals, so renaming a class in code leaves its registered name as it was.
 */
#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/AssetsManager.h"
#include "game/core/content/Skin.h"

namespace Torvane {

void RegisterCore(Engine::Registry& registry) {
    registry.Add<AssetsManager>("AssetsManager");
    registry.Add<AsyncSceneLoading>("AsyncSceneLoading");
    registry.Add<GameManager>("GameManager");
    registry.Add<Skin>("Skin");
    registry.Add<SkinCase>("SkinCase");
    registry.Add<SkinCharacter>("SkinCharacter");
    registry.Add<SkinWeapon>("SkinWeapon");
}

}  // namespace Torvane
