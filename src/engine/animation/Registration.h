/*
 * Declares the entry point that adds the animation types to a registry.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterAnimation(Registry& registry);

}  // namespace Torvane::Engine
