/*
 * Fills the settings window with rows tied to the fields of the shared settings object, and wires
 * up the volume, the language and the buttons. Rows save the preferences by themselves; volume and
 * language are bound directly and so save in their own handlers. The active scene decides whether
 * the window offers the account's buttons or the way out of a match. Logging out, deleting the
 * account, disconnecting and restoring act only from the callback of a confirmation.
 */
#include "game/ui/settings/UISettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

using Engine::Translate;

constexpr float kLowestFrameRate = 30;
constexpr float kHighestFrameRate = 240;
// Exclusive upper bound of a field of view in degrees. A perspective projection uses the tangent
// of half the angle, which has no finite value at 90.
constexpr float kStraightAngle = 180;

using NumberRow = std::pair<const char*, float Settings::*>;

// Pairs a row's name with the field it edits. The name is also the tail of the widget names:
// "Render Scale" looks for "Slider Render Scale" and "InputField Render Scale", so a change here
// needs the same change in the screen's layout.
constexpr NumberRow kPlainNumbers[]{
    {"Sensitivity Sprint", &Settings::SensitivitySprint},
    {"Sensitivity Third Person", &Settings::SensitivityThirdPerson},
    {"Sensitivity First Person", &Settings::SensitivityFirstPerson},
    {"Sensitivity Scope 1X", &Settings::SensitivityAiming1X},
    {"Sensitivity Scope 4X", &Settings::SensitivityAiming4X},
    {"Sensitivity Scope 8X", &Settings::SensitivityAiming8X},
    {"Gyro Sensitivity Third Person", &Settings::SensitivityGyroThirdPerson},
    {"Gyro Sensitivity First Person", &Settings::SensitivityGyroFirstPerson},
    {"Gyro Sensitivity Scope 1X", &Settings::SensitivityGyroAiming1X},
    {"Gyro Sensitivity Scope 4X", &Settings::SensitivityGyroAiming4X},
    {"Gyro Sensitivity Scope 8X", &Settings::SensitivityGyroAiming8X},
    {"Render Scale", &Settings::RenderScale},
};

// Kept apart from the plain numbers because their action refuses some values.
constexpr NumberRow kFieldsOfView[]{
    {"FOV Third Person", &Settings::FOVThirdPerson},
    {"FOV First Person", &Settings::FOVFirstPerson},
};

// The same index serves the engine and the settings, so the order of the terms in the dropdown has
// to follow the engine's quality levels: 0 is the first term, 5 the last.
void OnChangeGraphicsQuality(int index) {
    Engine::Graphics::Current().SetQualityLevel(index);
    Settings::GetInstance().GraphicsQuality = index;
}

void OnChangeAntiAliasing(int index) { Settings::GetInstance().Antialiasing = index; }

// Stores the position in the dropdown, not the number of samples: "X4" is stored as 2.
void OnChangeMSAA(int index) { Settings::GetInstance().MSAA = index; }

/// Forgets the token wherever it is kept. The rest of the stored account stays.
void LogOut() {
    Engine::Preferences& preferences = Engine::Preferences::Current();
    // The token is kept under a key of its own and again inside the serialised user, so both are
    // dealt with before the preferences are saved and the scene changes.
    preferences.DeleteKey(User::kTokenPreference);
    if (const auto& user = GameManager::GetInstance()->localUser) {
        user->token.clear();
        preferences.SetString(User::kUserPreference, Engine::ToJson(*user).Dump());
    }
    preferences.Save();
    AsyncSceneLoading::GetInstance()->LoadSceneAsync(kInitScene);
}

}  // namespace

void UISettings::SetUp() {
    AddControlRows();
    AddGraphicsRows();
    BindVolumeAndLanguage();
    BindClick(*this, "Btn_Setup", &UISettings::OnClickSetup);
    BindClick(*this, "Btn_Restore", &UISettings::OnClickRestore);
    // Each branch destroys the group of controls that belongs to the other one and binds only what
    // is left.
    if (Engine::Scenes::Current().Active().Name() == kMainMenuScene) {
        Remove("Disconnect Game");
        BindAccountButtons();
    } else {
        Remove("Logout Account");
        BindClick(*this, "Btn_Disconnect", &UISettings::OnClickDisconnect);
    }
}

// The action keeps a reference to the field, which therefore has to outlive the row. The callers
// pass members of the shared settings object.
void UISettings::AddToggle(const std::string& name, bool& field, bool interactable) {
    const auto store = [&field](bool value) { field = value; };
    // The list owns the rows; without it each would be destroyed at the end of this statement.
    list.push_back(std::make_unique<UICustomToggle>(name, GetGameObject(), store, field, interactable));
}

void UISettings::AddNumber(const std::string& name, float value, std::function<void(float)> action) {
    list.push_back(std::make_unique<UICustomButton>(name, GetGameObject(), std::move(action), value));
}

void UISettings::AddChoice(const std::string& name, int value, std::function<void(int)> action,
                           std::vector<std::string> terms) {
    list.push_back(
        std::make_unique<UICustomDropdown>(name, GetGameObject(), std::move(action), value, std::move(terms)));
}

void UISettings::AddControlRows() {
    Settings& settings = Settings::GetInstance();
    AddToggle("Hold To Aim", settings.HoldToAim);
    AddToggle("Hold To Crouch", settings.HoldToCrouch);
    // Without a gyroscope the row still shows the stored choice but cannot be changed.
    AddToggle("Gyro", settings.UseGyro, Engine::Input::Current().HasGyroscope());
    for (const auto& [name, member] : kPlainNumbers) {
        // The capture binds to the settings field itself, not to the loop's variables, so it stays
        // valid after the loop has moved on.
        AddNumber(name, settings.*member, [&field = settings.*member](float value) { field = value; });
    }
    for (const auto& [name, member] : kFieldsOfView) {
        AddNumber(name, settings.*member, [&field = settings.*member](float degrees) {
            // Both ends are excluded: 179.5 is stored, while 0 and 180 are refused and leave the
            // field as it was.
            if (degrees > 0 && degrees < kStraightAngle) field = degrees;
        });
    }
}

void UISettings::AddGraphicsRows() {
    Settings& settings = Settings::GetInstance();
    AddToggle("HDR", settings.EnableHDR);
    AddToggle("Shadows", settings.EnableShadows);
    // Occlusion is baked into every model, and multisampling is the one way of smoothing edges, so these two rows
    // only show what is stored.
    AddToggle("AO", settings.EnableAO, false);
    AddNumber("Target Frame Rate", static_cast<float>(settings.TargetFrameRate), [&settings](float value) {
        // Clamping comes before the cast, so even a huge number fits an int. Typing 500 gives 240,
        // 10 gives 30, and 59.9 is cut to 59. The engine is then given the stored whole number,
        // not the typed one.
        settings.TargetFrameRate = static_cast<int>(Clamp(value, kLowestFrameRate, kHighestFrameRate));
        Engine::Runtime::Current().targetFrameRate = settings.TargetFrameRate;
    });
    // The names of the filters and of the sample counts are the same in every language, so they stand for
    // themselves as terms.
    AddChoice(
        "Graphics Quality", settings.GraphicsQuality, OnChangeGraphicsQuality,
        {"QUALITY_VERY_LOW", "QUALITY_LOW", "QUALITY_MEDIUM", "QUALITY_HIGH", "QUALITY_VERY_HIGH", "QUALITY_ULTRA"});
    AddChoice("AntiAliasing", settings.Antialiasing, OnChangeAntiAliasing, {"OPTION_DISABLED", "FXAA", "SMAA", "TAA"});
    // AddChoice has no parameter for a locked row, so the dropdown it has just bound is looked up
    // again by its full name.
    Bind<Engine::Dropdown>(GetGameObject(), "Dropdown AntiAliasing")->SetInteractable(false);
    AddChoice("MSAA", settings.MSAA, OnChangeMSAA, {"OPTION_DISABLED", "X2", "X4"});
}

void UISettings::BindVolumeAndLanguage() {
    const Settings& settings = Settings::GetInstance();
    Engine::Slider& volume = *Bind<Engine::Slider>(GetGameObject(), "Slider Overall Volume");
    // Set before the subscription, so that opening the window does not itself run the handler and
    // save.
    volume.SetValue(settings.MasterVolume);
    volume.OnValueChanged.Subscribe(*this, &UISettings::OnOverallVolumeChange);
    SetLabel(GetGameObject(), "Text Current Lang", settings.GetLangByID(settings.Language));
    BindClick(*this, "Btn_Previous_Lang", &UISettings::OnClickPrevLang);
    BindClick(*this, "Btn_Next_Lang", &UISettings::OnClickNextLang);
}

void UISettings::BindAccountButtons() {
    // Offline there is no account to manage: the whole group goes, and none of its buttons is
    // bound.
    if (Settings::GetInstance().IsOfflineMode) return Remove("Logout Account");
    const auto& user = GameManager::GetInstance()->localUser;
    // Only a guest is offered the linking of an email. A missing user counts as no guest, so the
    // button is removed then as well.
    if (user && user->IsGuest()) {
        BindClick(*this, "Btn_LinkEmail", [] { SpawnUI("UI/Confirm Email"); });
    } else {
        Remove("Btn_LinkEmail");
    }
    BindClick(*this, "Btn_Logout", &UISettings::OnClickLogout);
    BindClick(*this, "Btn_DeleteAccount", &UISettings::OnClickDeleteAccount);
}

void UISettings::Remove(std::string_view name) { Destroy(Bind<GameObject>(GetGameObject(), name)); }

void UISettings::OnOverallVolumeChange(float sliderValue) {
    // Turns the slider's linear amplitude into decibels: 1 gives 0, 0.5 about -6 and 0.1 gives
    // -20. The settings keep the linear value, which is what the slider is set to next time.
    Engine::AudioMixer::Current().SetFloat(Engine::AudioMixer::kMasterVolume, 20 * std::log10(sliderValue));
    Settings::GetInstance().MasterVolume = sliderValue;
    Settings::GetInstance().SavePrefs();
}

void UISettings::StepLanguage(int step) {
    Settings& settings = Settings::GetInstance();
    const int last = static_cast<int>(settings.Languages.size()) - 1;
    // The inner clamp brings a stored index that lies outside the list back into it before the
    // step. With five languages, a stored 9 and a step of -1 give 4 and then 3; with the outer
    // clamp alone the result would be 4. At either end the step has no effect, as the choice does
    // not wrap round.
    settings.Language = Clamp(Clamp(settings.Language, 0, last) + step, 0, last);
    // One string serves both as the label on the screen and as the language handed to the
    // localisation.
    const std::string& language = settings.GetLangByID(settings.Language);
    SetLabel(GetGameObject(), "Text Current Lang", language);
    Engine::Localisation::Current().SetLanguage(language);
    settings.SavePrefs();
}

void UISettings::OnClickLogout() {
    NotificationHandler::GetInstance()->SpawnConfirm(*this, Translate("LOGOUT"), Translate("LOGOUT_DESC"), LogOut);
}

void UISettings::OnClickDeleteAccount() {
    NotificationHandler::GetInstance()->SpawnConfirm(
        *this, "WARNING!",
        "After submitting an application for account deletion, your data will be deleted after 7 business days. All "
        "your data will be permanently deleted! The contents of your inventory, game currency, and statistics will not "
        "be able to be restored.",
        [this] { StartRoutine(BackendHandler::GetInstance()->DeleteAccount({})); });
}

void UISettings::OnClickDisconnect() {
    NotificationHandler::GetInstance()->SpawnConfirm(*this, Translate("CONFIRMATION_REQUIRED"), Translate("TEXT_QUIT"),
                                                     [] { GameManager::GetInstance()->Disconnect(); });
}

void UISettings::OnClickSetup() {
    // Edit mode is switched on only if the spawn returned an object.
    if (const Ref<GameObject> editor = SpawnUI("UI/Input/Mobile")) editor->GetComponent<MobileInput>()->EditMode = true;
}

void UISettings::OnClickRestore() {
    NotificationHandler::GetInstance()->SpawnConfirm(*this, "RESTORE SETTINGS", "SETTINGS WILL RESTORED FROM CLOUD",
                                                     [this] { RestoreFromBackend(); });
}

void UISettings::RestoreFromBackend() {
    const auto onReply = [this](std::optional<UserSetting> stored) {
        // With no reply or an empty one the present settings stay and the window remains open; it
        // closes only after a restore.
        if (!stored || stored->settings.empty()) return;
        Settings::GetInstance().FromJson(stored->settings);
        OnClickExit();
    };
    // The stored settings are requested by the name of this device.
    StartRoutine(BackendHandler::GetInstance()->GetUserSetting(Engine::Device::Current().name, onReply));
}

}  // namespace Torvane
