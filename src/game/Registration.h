#pragma once

namespace Torvane {

namespace Engine {
class Registry;
}

/// Makes every class of the engine and of the game known to the content loader.
void RegisterEverything(Engine::Registry& registry);

// Each folder's own classes; see its Registration.cpp.
void RegisterCore(Engine::Registry& registry);
void RegisterNetwork(Engine::Registry& registry);
void RegisterEntity(Engine::Registry& registry);
void RegisterItem(Engine::Registry& registry);
void RegisterModes(Engine::Registry& registry);
void RegisterAI(Engine::Registry& registry);
void RegisterPresentation(Engine::Registry& registry);
void RegisterScreens(Engine::Registry& registry);
void RegisterOnline(Engine::Registry& registry);
void RegisterDevtools(Engine::Registry& registry);

}  // namespace Torvane
