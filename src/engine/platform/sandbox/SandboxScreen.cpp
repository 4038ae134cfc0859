/*
 * Instantiates a template and gives its two ways of closing one shared handler. The screen owns
 * both subscriptions, so neither outlives the object that the handler captures.
 */
#include "engine/platform/sandbox/SandboxScreen.h"

#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Torvane::Engine {

GameObject& OpenSandboxScreen(std::string_view key) {
    GameObject& screen = Instantiate(Asset<Template>(key));
    const auto close = [&screen] { Destroy(screen); };
    screen.GetComponent<Canvas>()->OnCancel.Subscribe(screen, close);
    screen.FindDeep("Btn_Cancel")->GetComponent<Button>()->OnClicked.Subscribe(screen, close);
    return screen;
}

}  // namespace Torvane::Engine
