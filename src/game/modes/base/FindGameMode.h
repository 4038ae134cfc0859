#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class GameModeBase;

/// The mode of the first root tagged "Game Mode" in the object's own scene, and so of the object's own side.
Ref<GameModeBase> FindGameMode(const GameObject& object);

}  // namespace Torvane
