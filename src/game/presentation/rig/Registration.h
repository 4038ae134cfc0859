/*
 * Declares the rig's one registration call; a reference needs no more than the forward-declared
 * Registry.
 */
#pragma once

namespace Torvane::Engine {
class Registry;
}

namespace Torvane {

void RegisterRig(Engine::Registry& registry);

}  // namespace Torvane
