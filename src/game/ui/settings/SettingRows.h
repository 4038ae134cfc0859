#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class InputField;
class Slider;
}  // namespace Engine

/// One row of the settings screen. It shows a value as it was when the row was made, hands every change to its action
/// and saves the preferences. Its widgets are the descendants of `root` named after their kind and the row.
class UIBase : public Engine::Object {
protected:
    static void Save();
};

/// An on/off row: "Toggle <name>".
class UICustomToggle final : public UIBase {
public:
    UICustomToggle(const std::string& name, const GameObject& root, std::function<void(bool)> action, bool value,
                   bool interactable);
};

/// A number with "Slider <name>" and "InputField <name>". A typed number need not lie in the slider's range.
class UICustomButton final : public UIBase {
public:
    UICustomButton(const std::string& name, const GameObject& root, std::function<void(float)> action, float value);

private:
    void OnChangeSlider(float value);
    void OnInputFiled(const std::string& text);
    void Apply(float value);

    Ref<Engine::Slider> _slider;
    Ref<Engine::InputField> _inputField;
    std::function<void(float)> _action;
};

/// One of several options, named by their terms: "Dropdown <name>".
class UICustomDropdown final : public UIBase {
public:
    UICustomDropdown(const std::string& name, const GameObject& root, std::function<void(int)> action, int value,
                     std::vector<std::string> terms);
};

}  // namespace Torvane
