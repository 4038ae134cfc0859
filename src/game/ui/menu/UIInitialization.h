#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class InputField;
class Toggle;
}  // namespace Engine

class User;
struct Me;

/// The first code of the program to run. It applies the start-up settings, then sends a dedicated server on to the main
/// menu, and takes a client through the language chooser and the login, or to offline play.
class UIInitialization final : public Engine::Component {
public:
    enum class State { Choice, EmailEntry, CodeEntry, Busy, Offline };

    /// Whether `offered` is a later version than `own`. Each is two to four numbers joined by dots, and a missing
    /// number is lower than any that is there. False if either is malformed.
    static bool IsNewerVersion(std::string_view offered, std::string_view own);

    void Awake() override;
    void Start() override;
    void Update() override;

    State GetState() const { return stateID; }
    /// Reports the round trip to the backend's host in milliseconds, or that there is no such host.
    void PingFinished(std::optional<int> ping);
    /// Goes on to offline play, to the stored login or to the choice of one.
    void PreAuth(bool hasInternet);
    void DisableVersion();

private:
    void BindWidgets();
    void SetState(State newState);
    void SetInteractable(bool active);
    void Show(std::string_view name, bool shown);
    bool IsAgreed() const;

    Routine StartPing(std::string host);
    void OnStoredLoginChecked(const std::optional<Me>& me);
    void RequestCode();
    void LogInWithCode();

    void OnClickLogin();
    void OnClickGuest();
    void OnClickBack() { SetState(State::Choice); }
    void OnClickReset() { SetState(State::CodeEntry); }
    void OnClickOffline();
    void OnClickLanguage();
    void ChooseLanguage(int index);
    void CloseLanguageChooser();
    void OnClickResetSettings();
    void OnClickResetAssets();

    bool settingsApplied = false;
    State stateID = State::Busy;
    std::string _login;  ///< The address that the code was sent to.
    Ref<Engine::InputField> inputFieldLogin, inputFieldPassword;
    Ref<Engine::Toggle> policy, terms;
    Ref<GameObject> languageChooser;
};

}  // namespace Torvane
