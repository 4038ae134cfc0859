/*
 * Fills one registry by passing it to each engine module in turn, from physics to the user
 * interface; the classes themselves are named in the modules' own registration functions.
 */
#include "engine/platform/Registration.h"

#include "engine/animation/Registration.h"
#include "engine/audio/Registration.h"
#include "engine/graphics/Registration.h"
#include "engine/input/Registration.h"
#include "engine/navigation/Registration.h"
#include "engine/physics/Registration.h"
#include "engine/ui/Registration.h"

namespace Torvane::Engine {

void RegisterEngine(Registry& registry) {
    RegisterPhysics(registry);
    RegisterAnimation(registry);
    RegisterNavigation(registry);
    RegisterInput(registry);
    RegisterAudio(registry);
    RegisterGraphics(registry);
    RegisterUi(registry);
}

}  // namespace Torvane::Engine
