/*
 * Declares the call that adds the audio components to a registry.
 */
#pragma once

namespace Torvane::Engine {

class Registry;

void RegisterAudio(Registry& registry);

}  // namespace Torvane::Engine
