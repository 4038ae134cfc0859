/*
 * Registers the classes, mounts the content and then queues the first scene, with both scene loads
 * going through one helper that watches their outcome.
 */
#include "game/Application.h"

#include "engine/content/Template.h"
#include "engine/scene/Registry.h"
#include "game/Registration.h"
#include "game/core/app/Startup.h"

namespace Torvane {
namespace {

// The outcome arrives through the completion event, so a failed load ends in FailStartup and not
// in a result the caller could check.
void LoadOrFail(const std::string& sceneName) {
    Engine::LoadScene(sceneName)->completed.Subscribe(Engine::ContentLibrary::Current(),
                                                      [](const Engine::Operation& load) {
                                                          if (!load.Succeeded()) FailStartup(load.GetError());
                                                      });
}

}  // namespace

void StartApplication(const std::string& contentFolder) {
    RegisterEverything(Engine::Registry::Current());
    Engine::ContentLibrary::Current().Mount(contentFolder);
    LoadOrFail("Init");
}

void OpenSceneAfterStartup(const std::string& sceneName) { LoadOrFail(sceneName); }

}  // namespace Torvane
