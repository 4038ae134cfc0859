#pragma once

#include "engine/input/Input.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {

/// A key of the keyboard, or the on-screen button that takes its place where there is one.
struct InputKey {
    Engine::Key GetIdx() const { return keyCode; }
    const std::string& GetButtonName() const { return buttonName; }
    bool GetKey() const {
        return OnScreen() ? mobileInput->GetButton(buttonName) : Engine::Input::Current().KeyHeld(keyCode);
    }
    bool GetKeyDown() const {
        return OnScreen() ? mobileInput->GetButtonDown(buttonName) : Engine::Input::Current().KeyDown(keyCode);
    }
    bool OnScreen() const { return mobileInput && !buttonName.empty(); }

    Engine::Key keyCode{};
    std::string buttonName;
    Ref<MobileInput> mobileInput;
};

}  // namespace Torvane
