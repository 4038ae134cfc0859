/*
 * Declares the function that enters the item types in a registry.
 */
#pragma once

namespace Torvane {

namespace Engine {
class Registry;
}

void RegisterItem(Engine::Registry& registry);

}  // namespace Torvane
