/*
 * Gathers touch, mouse and gyroscope input into look angles and answers questions about the named
 * buttons and the joystick. Update adds to the two look totals, which grow until GetCameraHor and
 * GetCameraVer take them and set them to zero. In edit mode the layer instead wires up the layout
 * editor, whose changes are stored by the buttons, reloaded into the loaded layers and then
 * written out by KeepLayout.
 */
#include "game/ui/input/MobileInput.h"

#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/OnlineServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendHandler.h"
#include "game/presentation/CameraController.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/Widgets.h"
#include "game/ui/input/InputButton.h"
#include "game/ui/input/MobileButtons.h"
#include "game/ui/input/MobileInputJoystick.h"

namespace Torvane {
namespace {

constexpr float kDegreesPerPixel = 0.01f;  ///< At sensitivity 1.
constexpr float kScaleStep = 0.1f;
constexpr int kEditorOrder = 123;

}  // namespace

void MobileInput::Start() {
    // The buttons are collected before the branch because playing and editing both need them, and
    // LoadButtons walks this list.
    inputButtons = GetComponentsInChildren<InputButton>(true);
    LoadButtons();
    // An editor leaves here, so it never replaces the layer being played with. Its joystick and
    // shownButtons stay empty, which Stick and UpdateInteract allow for.
    if (EditMode) return StartEditor();
    Engine::Singleton<MobileInput>() = this;
    mobileInputJoystick = GetComponentInChildren<MobileInputJoystick>();
    shownButtons = GetGameObject().AddComponent<MobileButtons>(*this);
}

void MobileInput::Update() {
    const auto rig = CameraController::GetInstance();
    if (EditMode || !rig) return;
    const Engine::Input& input = Engine::Input::Current();
    // The mouse looks only off mobile platforms and while nothing touches the screen, so one
    // movement is not counted as both mouse and touch.
    const bool mouseLooks = input.Touches().empty() && !Engine::kIsMobilePlatform;
    const Vector2 moved = mouseLooks ? Vector2(input.Axis("Mouse X"), input.Axis("Mouse Y")) : DraggedToLook();
    const Vector3 tilt = input.RotationRate() * rig->GetSensitivityGyro();
    // At sensitivity 1 and without tilt, a drag of 50 pixels adds 50 * 0.01 = 0.5 degrees. Turning
    // the device is added to the same total, with its own sensitivity.
    AddHorizontal((moved.x * rig->GetSensitivity() - tilt.y) * kDegreesPerPixel);
    AddVertical((moved.y * rig->GetSensitivity() + tilt.x) * kDegreesPerPixel);
}

bool MobileInput::GetButton(std::string_view buttonName) const {
    return std::ranges::any_of(inputButtons, [&](const Ref<InputButton>& button) {
        return button && button->GetButtonName() == buttonName && button->GetButton();
    });
}

bool MobileInput::GetButtonDown(std::string_view buttonName) {
    // The search stops at the first button that says yes, so a second one of the same name is not
    // asked in that call.
    return std::ranges::any_of(inputButtons, [&](const Ref<InputButton>& button) {
        return button && button->GetButtonName() == buttonName && button->GetButtonDown();
    });
}

void MobileInput::UpdateInteract(bool has, std::string_view text) {
    if (shownButtons) shownButtons->ShowInteract(has, text);
}

void MobileInput::LoadButtons() {
    for (const auto& button : inputButtons) button->LoadButton();
}

void MobileInput::UpdateAll() {
    // Walks all the loaded scenes, since the editor and the layer being played with are separate
    // objects that show the same stored layout.
    for (const auto& scene : Engine::Scenes::Current().Loaded()) {
        for (const auto& layer : scene->FindAll<MobileInput>()) layer->LoadButtons();
    }
}

Vector2 MobileInput::Stick(bool raw) const {
    if (!mobileInputJoystick) return {};
    return raw ? mobileInputJoystick->CoordinateRaw() : mobileInputJoystick->Coordinate();
}

Vector2 MobileInput::DraggedToLook() const {
    // Only the right half looks: on a screen 2340 pixels wide, a finger at x = 1170 is skipped and
    // one at 1171 counts.
    const float halfScreen = std::floor(Engine::Graphics::Current().ScreenSize().x / 2);
    bool aimButtonTaken = false;
    Vector2 moved{};
    for (const Engine::Touch& touch : Engine::Input::Current().Touches()) {
        if (touch.position.x <= halfScreen) continue;
        // A finger on the interface does not look, but for one on the aim button.
        if (const auto under = Engine::UISystem::Current().HitTest(touch.position); !under.empty()) {
            // A player can aim and look with one finger, but only the first finger found on the
            // aim button does so. The exchange marks it as taken, and a second one there is
            // skipped.
            const bool onAim = std::ranges::any_of(under, [](const auto& object) { return object->Name() == "Fire2"; });
            if (!onAim || std::exchange(aimButtonTaken, true)) continue;
        }
        // Screen y grows downwards, hence the minus. Fingers add up: 10 and 5 pixels to the right
        // make 15.
        if (touch.phase == Engine::TouchPhase::Moved) moved += Vector2(touch.delta.x, -touch.delta.y);
    }
    return moved;
}

void MobileInput::StartEditor() {
    Bind<GameObject>(GetGameObject(), "Background")->SetActive(true);
    Bind<GameObject>(GetGameObject(), "Editor")->SetActive(true);
    // Shared by the exit button and the canvas's cancel. Nothing is saved here; the layers go back
    // to the stored layout.
    const auto close = [this] {
        Destroy(GetGameObject());
        UpdateAll();
    };
    const auto scaleBy = [this](float step) {
        return [this, step] {
            // Until a button has been edited there is nothing to scale, and the click does
            // nothing.
            if (LastEditedButton) LastEditedButton->UpScale(step);
        };
    };
    BindClick(*this, "Button Save", &MobileInput::SaveLayout);
    BindClick(*this, "Button Reset", &MobileInput::AskToResetLayout);
    BindClick(*this, "Button Exit", close);
    BindClick(*this, "Button Up Scale", scaleBy(kScaleStep));
    BindClick(*this, "Button Down Scale", scaleBy(-kScaleStep));

    Engine::Canvas& canvas = *GetComponent<Engine::Canvas>();
    // A canvas takes its place among the others as it is shown.
    canvas.SetEnabled(false);
    canvas.order = kEditorOrder;
    canvas.modal = true;
    canvas.SetEnabled(true);
    canvas.OnCancel.Subscribe(*this, close);
}

void MobileInput::SaveLayout() {
    // The buttons must be stored first, because UpdateAll makes the layers load what is stored.
    // The editor stays open afterwards.
    for (const auto& button : inputButtons) button->SaveButton();
    UpdateAll();
    KeepLayout();
}

void MobileInput::AskToResetLayout() {
    NotificationHandler::GetInstance()->SpawnConfirm(*this, Engine::Translate("CONFIRMATION_REQUIRED"),
                                                     Engine::Translate("TEXT_RESET_TO_FACTORY_SETTINGS"), [this] {
                                                         // Runs only from the confirmation, and in the same
                                                         // order as saving: change the stored layout, show
                                                         // it, then write it out.
                                                         for (const auto& button : inputButtons) button->ResetButton();
                                                         UpdateAll();
                                                         KeepLayout();
                                                     });
}

void MobileInput::KeepLayout() {
    Engine::Preferences::Current().Save();
    // Offline, the copy on the disk is the only one written. Otherwise the whole settings go to
    // the backend under the device's name, and the empty callback ignores the answer.
    if (Settings::GetInstance().IsOfflineMode) return;
    StartRoutine(BackendHandler::GetInstance()->UpsertUserSetting(Engine::Device::Current().name,
                                                                  Settings::GetInstance().ToJson(), [](auto&&) {}));
}

}  // namespace Torvane
