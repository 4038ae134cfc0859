#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/core/AssetsManager.h"
#include "game/core/AsyncSceneLoading.h"
#include "game/core/GameManager.h"
#include "game/core/Skin.h"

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
