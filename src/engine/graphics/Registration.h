/*
 * Declares the call that adds the graphics types to a registry.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterGraphics(Registry& registry);

}  // namespace Torvane::Engine
