/*
 * Gives dialogs a common way to close and answer, and builds the confirmation, the amount slider
 * and the menu on it. A choice ends in Finish, which destroys the dialog and then runs the stored
 * callback. Update watches the opener meanwhile and closes the dialog without an answer when it is
 * gone.
 */
#include "game/ui/dialogs/Dialogs.h"

#include "engine/ui/Slider.h"

namespace Torvane {

bool UIDialog::IsOpenerGone() const {
    // An opener that is no component has no active state to test, so for it only existence counts.
    const auto component = opener.As<const Engine::Component>();
    return !opener || (component && (component->IsDoomed() || !component->GetGameObject().IsActiveInHierarchy()));
}

void UIDialog::Update() {
    if (IsOpenerGone()) Destroy(GetGameObject());
}

void UIDialog::Finish(const std::function<void()>& answer) {
    // Decided before Destroy: a dialog that is its own opener could count as gone afterwards, and
    // its answer would be lost.
    const bool wanted = answer && !IsOpenerGone();
    Destroy(GetGameObject());
    // The answer may still read the dialog, as the slider's does for its amount, so the dialog has
    // to outlive the Destroy call.
    if (wanted) answer();
}

void UIConfirmation::SetTarget(std::string_view title, std::string_view desc, std::function<void()> onOk,
                               std::function<void()> onCancel) {
    SetLabel(GetGameObject(), "Text Action Title", title);
    SetLabel(GetGameObject(), "Text Action Desc", desc);
    _action = std::move(onOk);
    _actionCancel = std::move(onCancel);
}

void UIConfirmationSlider::SetUp() {
    BindClick(*this, "Btn_Ok", &UIConfirmationSlider::OnClickOk);
    _slider = Bind<Engine::Slider>(GetGameObject(), "Slider");
    _slider->OnValueChanged.Subscribe(*this, [this](float) { ShowAmount(); });
}

void UIConfirmationSlider::SetTarget(std::string_view title, std::uint8_t maxSize,
                                     std::function<void(std::uint8_t)> onOk) {
    SetLabel(GetGameObject(), "Text Action Title", title);
    // _slider is bound in SetUp, which must therefore have run before this.
    _slider->SetRange(_slider->GetMin(), maxSize);
    _action = std::move(onOk);
    ShowAmount();
}

// The cast drops the fraction, so 3.7 counts as 3.
std::uint8_t UIConfirmationSlider::Amount() const { return static_cast<std::uint8_t>(_slider->GetValue()); }

void UIConfirmationSlider::ShowAmount() const { SetLabel(GetGameObject(), "Text Amount", std::to_string(Amount())); }

void UIConfirmationSlider::OnClickOk() {
    Finish([this] {
        if (_action) _action(Amount());
    });
}

void UIContext::Add(Context context) {
    const Ref<GameObject> entry = SpawnUI("UI/Context/Context Item", GetTransform().FindDeep("Items"));
    if (!entry) return;
    entry->SetName(context.name);
    entry->GetComponentInChildren<Engine::Text>()->SetLiteral(context.name);
    // Tested before the action is moved into the handler below. An entry without one still closes
    // the menu when clicked.
    if (!context.action) entry->GetComponent<Engine::Button>()->SetStyle("quiet");
    entry->GetComponent<Engine::Button>()->OnClicked.Subscribe(
        *this, [this, action = std::move(context.action)] { Finish(action); });
}

}  // namespace Torvane
