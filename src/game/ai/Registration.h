/*
 * Declares the AI registration function; a forward declaration of Registry suffices.
 */
#pragma once

namespace Torvane::Engine {
class Registry;
}

namespace Torvane {

void RegisterAI(Engine::Registry& registry);

}  // namespace Torvane
