#pragma once

namespace Torvane::Engine {

class Registry;

/// Adds the classes of every engine module.
void RegisterEngine(Registry& registry);

}  // namespace Torvane::Engine
