#include "game/ui/UIScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/app/GameManager.h"
#include "game/ui/input/InputListener.h"

namespace Torvane {
namespace {

struct ShownWindows {
    int count = 0;
};

void CountShownWindows(int change) {
    int& count = Engine::Runtime::Current().Service<ShownWindows>().count;
    count += change;
    const auto listener = InputListener::GetInstance();
    if (!listener) return;
    listener->isLocked = count > 0;
    if (!GameManager::IsMobilePlatform()) Engine::Input::Current().SetPointerLocked(count == 0);
}

}  // namespace

void UIScreen::Describe(Fields<UIScreen>& fields) { fields("buttonClose", &UIScreen::buttonClose); }

void UIScreen::Awake() {
    Engine::Canvas& canvas = *GetComponent<Engine::Canvas>();
    canvas.OnCancel.Subscribe(*this, &UIScreen::OnClickClose);
    canvas.OnSubmit.Subscribe(*this, [this] { OnSubmit(); });
    if (buttonClose) buttonClose->OnClicked.Subscribe(*this, &UIScreen::OnClickClose);
    SetUp();
}

void UIPointerWindow::OnEnable() { CountShownWindows(1); }

void UIPointerWindow::OnDisable() { CountShownWindows(-1); }

}  // namespace Torvane
