/*
 * Keeps the pressed state of an on-screen button, which others poll, and its place and size, which
 * go to and from the settings. The parent MobileInput's edit mode decides whether a touch presses
 * the button or moves it.
 */
#include "game/ui/input/InputButton.h"

#include "engine/ui/Image.h"
#include "game/core/app/Settings.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

constexpr Color kPressedColor{1, 235 / 255.0f, 4 / 255.0f};
constexpr float kMaxScale = 2;

}  // namespace

void InputButton::Describe(Fields<InputButton>& fields) {
    fields("buttonName", &InputButton::buttonName);
    fields("changeColor", &InputButton::changeColor);
    fields("factoryPosition", &InputButton::factoryPosition);
    fields("factoryScale", &InputButton::factoryScale);
    fields("minScale", &InputButton::minScale);
    fields("componentsToDisable", &InputButton::componentsToDisable);
}

void InputButton::Awake() {
    images = GetComponentsInChildren<Engine::Image>();
    // The first image's colour stands for all of them: releasing the button gives it to each one.
    if (!images.empty()) colorDefault = images.front()->GetColor();
}

void InputButton::Start() {
    if (!IsEdited()) return;
    for (const auto& component : componentsToDisable) component->SetEnabled(false);
}

void InputButton::LoadButton() {
    // The factory values go along as the defaults for a button with nothing stored.
    const ButtonData& stored = Settings::GetInstance().LoadButton(StorageName(), factoryPosition.x, factoryPosition.y,
                                                                  factoryScale.x, factoryScale.y);
    GetRect().offset = stored.pos;
    GetTransform().SetLocalScale({stored.scale, 1});
}

void InputButton::SaveButton() const {
    const Vector2 position = GetRect().offset;
    const Vector3 scale = GetTransform().LocalScale();
    Settings::GetInstance().SaveButton(StorageName(), position.x, position.y, scale.x, scale.y);
}

void InputButton::ResetButton() const {
    Settings::GetInstance().ResetButton(StorageName(), factoryPosition.x, factoryPosition.y, factoryScale.x,
                                        factoryScale.y);
}

void InputButton::SetColor(Color color) {
    for (const auto& image : images) {
        if (image) image->SetColor(color);
    }
}

void InputButton::UpScale(float step) {
    const Vector3 scale = GetTransform().LocalScale();
    // The limit is tested before the step. A button at scale 2 still grows by a step of 0.1 to
    // 2.1, and then no further.
    if (step > 0 ? scale.x <= kMaxScale : scale.x >= minScale) GetTransform().SetLocalScale({Vector2(scale) + step, 1});
}

bool InputButton::OnPointerDown(const Engine::PointerEvent&) {
    // In the editor a touch counts as a release, so arranging the layout does not trigger actions.
    SetPressed(!IsEdited());
    return true;
}

void InputButton::OnDrag(const Engine::PointerEvent& event) {
    // The rectangle's scale factor includes its own enlargement, which its offset does not undergo.
    GetRect().offset += event.delta * GetTransform().LocalScale().x / GetRect().ScaleFactor();
    GetComponentInParent<MobileInput>()->LastEditedButton = this;
}

bool InputButton::IsEdited() const {
    const auto layer = GetComponentInParent<MobileInput>();
    return layer && layer->EditMode;
}

void InputButton::SetPressed(bool pressed) {
    isPressed = pressed;
    // Arms GetButtonDown for one answer per press; a release disarms it.
    isExecuted = !pressed;
    if (changeColor) SetColor(pressed ? kPressedColor : colorDefault);
}

}  // namespace Torvane
