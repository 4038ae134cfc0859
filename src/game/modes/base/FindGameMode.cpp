/*
 * Finds a mode through the tag of its root object; without a tagged root the reference is empty.
 */
#include "game/modes/base/FindGameMode.h"

#include "game/modes/base/GameModeBase.h"

namespace Torvane {

Ref<GameModeBase> FindGameMode(const GameObject& object) {
    for (const auto& root : object.GetScene()->Roots()) {
        if (root->Tag() == "Game Mode") return root->GetComponent<GameModeBase>();
    }
    return {};
}

}  // namespace Torvane
