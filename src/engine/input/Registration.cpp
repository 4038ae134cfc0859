/*
 * Makes InputBindings known to the registry under the name "InputBindings".
 */
#include "engine/input/Registration.h"

#include "engine/input/InputBindings.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterInput(Registry& registry) { registry.Add<InputBindings>("InputBindings"); }

}  // namespace Torvane::Engine
