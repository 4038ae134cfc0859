#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

namespace Engine {
class InputField;
}

/// Links an e-mail address to a guest account, with a mailed code.
class UIConfirmEmail final : public UIScreen {
public:
    void Update() override;
    void OnClickSend();
    void OnClickOk();

private:
    void SetUp() override;
    void OnSubmit() override { OnClickOk(); }

    Ref<Engine::Button> _buttonSend;
    Ref<Engine::InputField> _inputEmail, _inputCode;
    Ref<Engine::Text> _textCooldown;
};

}  // namespace Torvane
