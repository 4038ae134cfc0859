/*
 * Declares the function that adds the UI types to a registry.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterUi(Registry& registry);

}  // namespace Torvane::Engine
