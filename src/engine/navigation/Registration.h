/*
 * Declares the navigation registration, with Registry forward-declared to spare includers its
 * header.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterNavigation(Registry& registry);

}  // namespace Torvane::Engine
