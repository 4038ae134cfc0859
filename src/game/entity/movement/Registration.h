/*
 * Lets a caller register the movement components without including their headers.
 */
#pragma once

namespace Torvane::Engine {
class Registry;
}

namespace Torvane {

void RegisterMovement(Engine::Registry& registry);

}  // namespace Torvane
