/*
 * Makes the audio components known to a registry, each under the name given beside its type.
 */
#include "engine/audio/Registration.h"

#include "engine/audio/Footsteps.h"
#include "engine/scene/Registry.h"

namespace Torvane::Engine {

void RegisterAudio(Registry& registry) {
    registry.Add<AudioListener>("AudioListener");
    registry.Add<AudioSource>("AudioSource");
    registry.Add<Footsteps>("Footsteps");
}

}  // namespace Torvane::Engine
