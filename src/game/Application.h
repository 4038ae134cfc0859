#pragma once

#include <string>

namespace Torvane {

/// Makes the current runtime a Torvane: mounts the content, registers every class and queues the start-up scene.
/// Throws when the content is missing.
void StartApplication(const std::string& contentFolder);

/// Replaces the start-up screen with a built-in scene as soon as the services stand. An unknown one fails the start.
void OpenSceneAfterStartup(const std::string& sceneName);

}  // namespace Torvane
