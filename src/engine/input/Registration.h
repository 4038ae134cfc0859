/*
 * Declares RegisterInput, with Registry only forward declared to spare an include.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterInput(Registry& registry);

}  // namespace Torvane::Engine
