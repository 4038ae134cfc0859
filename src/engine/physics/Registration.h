/*
 * Declares the function that enters the physics components in a registry.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterPhysics(Registry& registry);

}  // namespace Torvane::Engine
