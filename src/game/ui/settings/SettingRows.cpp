/*
 * Connects named widgets to an action and to the saving of the preferences. Each row fills in its
 * widgets first and subscribes afterwards, so showing the starting value does not count as a
 * change. On a change the action stores the value before the save.
 */
#include "game/ui/settings/SettingRows.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/app/Settings.h"
#include "game/ui/Widgets.h"

namespace Torvane {

void UIBase::Save() { Settings::GetInstance().SavePrefs(); }

UICustomToggle::UICustomToggle(const std::string& name, const GameObject& root, std::function<void(bool)> action,
                               bool value, bool interactable) {
    Engine::Toggle& toggle = *Bind<Engine::Toggle>(root, "Toggle " + name);
    toggle.SetOn(value);
    toggle.SetInteractable(interactable);
    toggle.OnValueChanged.Subscribe(*this, std::move(action));
    // Subscribed after the action, because the save has to find the new value already stored.
    toggle.OnValueChanged.Subscribe(*this, [](bool) { Save(); });
}

UICustomButton::UICustomButton(const std::string& name, const GameObject& root, std::function<void(float)> action,
                               float value)
    : _slider(Bind<Engine::Slider>(root, "Slider " + name)),
      _inputField(Bind<Engine::InputField>(root, "InputField " + name)),
      _action(std::move(action)) {
    _slider->SetValue(value);
    _inputField->SetText(fmt::format("{}", value));
    _slider->OnValueChanged.Subscribe(*this, &UICustomButton::OnChangeSlider);
    _inputField->OnValueChanged.Subscribe(*this, &UICustomButton::OnInputFiled);
}

void UICustomButton::OnChangeSlider(float value) {
    // Only the slider's path rewrites the text; a typed number goes straight to Apply.
    _inputField->SetText(fmt::format("{}", value));
    Apply(value);
}

// The field is left as typed: tidying "0." to "0" would make it impossible to type a fraction.
void UICustomButton::OnInputFiled(const std::string& text) {
    const std::optional<float> value = Strings::Parse<float>(text);
    // Text that yields no finite number changes nothing, so the last good value stays in force
    // during typing.
    if (value && std::isfinite(*value)) Apply(*value);
}

void UICustomButton::Apply(float value) {
    // The action gets the number itself, not the position that the slider ends up showing.
    _action(value);
    _slider->SetValue(value);
    Save();
}

UICustomDropdown::UICustomDropdown(const std::string& name, const GameObject& root, std::function<void(int)> action,
                                   int value, std::vector<std::string> terms) {
    Engine::Dropdown& dropdown = *Bind<Engine::Dropdown>(root, "Dropdown " + name);
    // The value is an index into these terms, so the options go in first.
    dropdown.SetOptionTerms(std::move(terms));
    dropdown.SetValue(value);
    dropdown.OnValueChanged.Subscribe(*this, std::move(action));
    dropdown.OnValueChanged.Subscribe(*this, [](int) { Save(); });
}

}  // namespace Torvane
