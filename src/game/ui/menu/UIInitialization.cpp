/*
 * Takes the program from launch to the main menu as a small state machine. Start prepares the
 * process, StartPing looks up the backend's host, and PreAuth then picks offline play, the stored
 * token or the login buttons. A login goes through RegLog, with a code sent by e-mail or as a
 * guest. SetState derives the visible login widgets from stateID, while SetInteractable separately
 * blocks the controls during a request; the reply then unblocks them or loads the menu.
 * BindWidgets has to run before the click handlers, which use the references that it fills.
 */
#include "game/ui/menu/UIInitialization.h"

#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Resolver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/core/Constraints.h"
#include "game/core/Utils.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/Settings.h"
#include "game/core/app/Startup.h"
#include "game/core/content/AssetsManager.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/Widgets.h"

namespace Torvane {
namespace {

using Engine::Preferences;
using Engine::Translate;

constexpr float kStatusToastSeconds = 1.5f;
constexpr double kPingTimeoutSeconds = 2;

NotificationHandler& Notifications() { return *NotificationHandler::GetInstance(); }

void LoadMainMenu() { AsyncSceneLoading::GetInstance()->LoadSceneAsync(kMainMenuScene); }

/// True the first time that it is asked about `key` on this device.
bool IsFirstTime(std::string_view key) {
    // The question also sets the mark, so a second call with the same key returns false; a caller
    // has to keep the answer.
    Preferences& preferences = Preferences::Current();
    if (preferences.GetInt(key) != 0) return false;
    preferences.SetInt(key, 1);
    return true;
}

/// Empty for a malformed version.
std::vector<unsigned> ParseVersion(std::string_view text) {
    std::vector<unsigned> numbers;
    for (const std::string& piece : Strings::Split(text, '.')) {
        const auto number = Strings::Parse<unsigned>(piece);
        // One piece that is no number rejects the whole text, so "1.x.3" gives an empty list and
        // not {1, 3}.
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers.size() >= 2 && numbers.size() <= 4 ? numbers : std::vector<unsigned>{};
}

}  // namespace

// Vectors compare number by number from the left, so 1.10 is later than 1.9, and 1.2.0 is later
// than 1.2, which is its prefix. A malformed offer becomes an empty list, which is greater than
// nothing. The own version needs a separate test, as any valid offer would beat an empty list.
bool UIInitialization::IsNewerVersion(std::string_view offered, std::string_view own) {
    const std::vector<unsigned> ownNumbers = ParseVersion(own);
    return !ownNumbers.empty() && ParseVersion(offered) > ownNumbers;
}

void UIInitialization::Awake() { settingsApplied = ApplyStartupSettings(); }

void UIInitialization::Start() {
    if (!settingsApplied) return;
    Settings& settings = Settings::GetInstance();
    // A server leaves before BindWidgets, so languageChooser stays null there.
    if (settings.IsServer) {
        Log::Info("Bind server at address {}:{}", settings.SrvHostAddress, settings.SrvPort);
        return LoadMainMenu();
    }
    if (IsFirstTime(PreferenceKeys::kFirstLaunch)) settings.IsFirstLaunch = true;
    Engine::Input::Current().SetPointerLocked(false);
    BindWidgets();
    SetLabel(GetGameObject(), "Text Version", fmt::format("v{}", Constraints::GAME_VERSION));
    // Needs languageChooser, so it comes after BindWidgets. The open chooser does not hold up the
    // ping.
    if (IsFirstTime(PreferenceKeys::kLanguageChooserShown)) OnClickLanguage();
    SetState(State::Busy);
    StartRoutine(StartPing(Engine::HostOfUrl(settings.BackendURL)));
}

// The null test covers a start that ended before BindWidgets.
void UIInitialization::Update() {
    // The chooser covers the start screen's buttons; Escape keeps the language and uncovers them.
    if (languageChooser && languageChooser->IsActiveSelf() && Engine::Input::Current().ButtonDown("Cancel"))
        CloseLanguageChooser();
}

void UIInitialization::BindWidgets() {
    const GameObject& root = GetGameObject();
    inputFieldLogin = Bind<Engine::InputField>(root, "InputField Login");
    inputFieldPassword = Bind<Engine::InputField>(root, "InputField Password");
    terms = Bind<Engine::Toggle>(root, "Toggle Terms Of Use");
    policy = Bind<Engine::Toggle>(root, "Toggle Privacy Policy");
    languageChooser = Bind<GameObject>(root, "UI Lang");

    inputFieldLogin->OnSubmit.Subscribe(*this, &UIInitialization::OnClickLogin);
    inputFieldPassword->OnSubmit.Subscribe(*this, &UIInitialization::OnClickLogin);
    BindClick(*this, "Button Login", &UIInitialization::OnClickLogin);
    BindClick(*this, "Button Guest", &UIInitialization::OnClickGuest);
    BindClick(*this, "Button Back", &UIInitialization::OnClickBack);
    BindClick(*this, "Button Reset", &UIInitialization::OnClickReset);
    BindClick(*this, "Button Offline", &UIInitialization::OnClickOffline);
    BindClick(*this, "Button Reset Settings", &UIInitialization::OnClickResetSettings);
    BindClick(*this, "Button Reset Assets", &UIInitialization::OnClickResetAssets);
    BindClick(*this, "Button Language", &UIInitialization::OnClickLanguage);
}

void UIInitialization::Show(std::string_view name, bool shown) {
    if (const auto object = Bind<GameObject>(GetGameObject(), name)) object->SetActive(shown);
}

// Each element is set anew on every call, so the result does not depend on the state before.
// CodeEntry, for example, makes both entering and loggingIn true: the code field, login button,
// consent and Back appear, and the guest button is hidden.
void UIInitialization::SetState(State newState) {
    stateID = newState;
    const bool entering = stateID == State::EmailEntry || stateID == State::CodeEntry;
    const bool loggingIn = entering || stateID == State::Choice;
    Show("Item Login", stateID == State::EmailEntry);
    Show("Item Password", stateID == State::CodeEntry);
    Show("Button Login", loggingIn);
    Show("Consent", loggingIn);
    Show("Button Guest", stateID == State::Choice);
    Show("Button Back", entering);
    Show("Button Offline", stateID == State::Offline);
    Show("Busy", stateID == State::Busy);
    for (const std::string_view unused : {"Item Nickname", "Item Country", "Button Reset"}) Show(unused, false);
}

// Independent of stateID: SetState does not unblock the controls, so a reply that keeps the player
// on this screen has to do it.
void UIInitialization::SetInteractable(bool active) {
    for (const std::string_view name : {"Button Login", "Button Guest", "Button Reset", "Button Back", "Button Offline",
                                        "InputField Login", "InputField Nickname", "InputField Password"}) {
        if (const auto control = Bind<Engine::Control>(GetGameObject(), name)) control->SetInteractable(active);
    }
}

void UIInitialization::DisableVersion() { Show("UI Version", false); }

Routine UIInitialization::StartPing(std::string host) {
    const auto lookup = Engine::ResolveHost(std::move(host));
    co_await lookup;
    // Only a failed name lookup counts as having no internet.
    if (!lookup->Succeeded()) {
        PingFinished(std::nullopt);
        PreAuth(false);
        co_return;
    }
    // Many systems deny an echo request and many hosts ignore it, so the login goes on without an answer.
    const auto ping = Engine::Ping(lookup->address, kPingTimeoutSeconds);
    co_await ping;
    // Without an answer nothing is reported, as nullopt would show the offline notice although the
    // login goes on.
    if (ping->Succeeded()) PingFinished(ping->milliseconds);
    PreAuth(true);
}

void UIInitialization::PingFinished(std::optional<int> ping) {
    if (!ping) return Notifications().DisplayText("OFFLINE MODE", kStatusToastSeconds);
    const bool slow = *ping > Constraints::HIGH_PING;
    Log::Info("My ping is {}", *ping);
    Notifications().DisplayMarkup(Translate("CONNECTED_TO_BACKEND") + " " + RedIf(slow, *ping), kStatusToastSeconds);
    if (slow) Notifications().SpawnConfirm("WARNING", Translate("WARNING_PING"), {});
}

// With a stored token the state stays as it was, Busy after Start, until OnStoredLoginChecked
// decides.
void UIInitialization::PreAuth(bool hasInternet) {
    if (!hasInternet) return SetState(State::Offline);
    std::string token = Preferences::Current().GetString(User::kTokenPreference);
    if (token.empty()) return SetState(State::Choice);
    SetInteractable(false);
    StartRoutine(BackendHandler::GetInstance()->GetMe(std::move(token), [this](auto me) { OnStoredLoginChecked(me); }));
}

void UIInitialization::OnStoredLoginChecked(const std::optional<Me>& me) {
    if (!me || !me->user) {
        SetInteractable(true);
        return SetState(State::Choice);
    }
    // Equal, older and malformed versions go on to the menu. A newer one stops here with the
    // update panel, and the controls that PreAuth blocked stay blocked.
    if (!IsNewerVersion(me->version, Constraints::GAME_VERSION)) return LoadMainMenu();
    Show("UI Version", true);
    Bind<Engine::Text>(GetGameObject(), "Text Update")
        ->SetText(
            fmt::format("Your version is {} latest {}<br>Please update app", Constraints::GAME_VERSION, me->version));
}

bool UIInitialization::IsAgreed() const {
    const bool agreed = policy->IsOn() && terms->IsOn();
    if (!agreed) Notifications().DisplayTerm("POLICY_AND_TERMS_REQUIRED");
    return agreed;
}

// From Choice the first press only opens the address field and sends nothing. The same button then
// requests the code, and in CodeEntry submits it. Consent is checked at each of these steps, since
// the toggles can change in between.
void UIInitialization::OnClickLogin() {
    if (!IsAgreed()) return;
    if (stateID == State::CodeEntry) {
        LogInWithCode();
    } else if (stateID == State::EmailEntry) {
        RequestCode();
    } else if (stateID == State::Choice) {
        SetState(State::EmailEntry);
        inputFieldLogin->Focus();
    }
}

void UIInitialization::RequestCode() {
    // Kept in a member because LogInWithCode sends this same address with the code, whatever the
    // field holds by then.
    _login = inputFieldLogin->GetText();
    if (_login.empty()) return Notifications().DisplayTerm("NICKNAME_IS_EMPTY");
    if (!Utils::IsEmailValid(_login)) return Notifications().DisplayTerm("EMAIL_NOT_VALID");
    // Comes after the checks, since a rejected address sends no request whose reply would unblock
    // the controls.
    SetInteractable(false);
    StartRoutine(BackendHandler::GetInstance()->RegLog(_login, "", "", "", [this](std::optional<User> user) {
        SetInteractable(true);
        if (!user) return Log::Info("???");
        Notifications().DisplayTerm("CODE_SEND_ON_YOUR_EMAIL");
        SetState(State::CodeEntry);
        inputFieldPassword->Focus();
    }));
}

// A refused code leaves the state at CodeEntry, so the player can correct it and try again.
void UIInitialization::LogInWithCode() {
    const std::string code = inputFieldPassword->GetText();
    if (code.empty()) return Notifications().DisplayTerm("PASSWORD_IS_EMPTY");
    SetInteractable(false);
    StartRoutine(BackendHandler::GetInstance()->RegLog(_login, "", code, "", [this](std::optional<User> user) {
        SetInteractable(true);
        if (user) LoadMainMenu();
    }));
}

void UIInitialization::OnClickGuest() {
    if (!IsAgreed()) return;
    // The name in a successful reply is stored below and sent with the next guest login, in place
    // of this one.
    const std::string name = Preferences::Current().GetString(PreferenceKeys::kLastGuestName);
    // A second click before the reply would make a second account.
    SetInteractable(false);
    StartRoutine(BackendHandler::GetInstance()->RegLog("", name, "", "guest", [this, name](std::optional<User> user) {
        if (!user) return SetInteractable(true);
        Log::Info("login as uest with name:{}", name);
        Preferences::Current().SetString(PreferenceKeys::kLastGuestName, user->name);
        Preferences::Current().Save();
        LoadMainMenu();
    }));
}

// Both flags have to be set before the menu loads: UIMainMenu::Start reads IsOfflineMode to leave
// out the account requests, and IsSinglePlayer makes its play button start a local match.
void UIInitialization::OnClickOffline() {
    Settings& settings = Settings::GetInstance();
    settings.IsOfflineMode = true;
    settings.IsSinglePlayer = true;
    LoadMainMenu();
}

void UIInitialization::OnClickLanguage() {
    languageChooser->SetActive(true);
    int index = 0;
    for (const std::string& language : Settings::GetInstance().Languages) {
        const Ref<GameObject> item = SpawnUI("UI/Item Lang", languageChooser->GetTransform());
        item->SetName(language);
        item->GetComponentInChildren<Engine::Text>()->SetLiteral(language);
        // Each button captures its own position in Languages. ChooseLanguage passes that index to
        // GetLangByID and saves it, so the items have to be counted in the list's order.
        item->GetComponentInChildren<Engine::Button>()->OnClicked.Subscribe(
            *this, [this, chosen = index++] { ChooseLanguage(chosen); });
    }
}

void UIInitialization::ChooseLanguage(int index) {
    Settings& settings = Settings::GetInstance();
    Engine::Localisation::Current().SetLanguage(settings.GetLangByID(index));
    settings.Language = index;
    settings.SavePrefs();
    CloseLanguageChooser();
}

void UIInitialization::CloseLanguageChooser() {
    // OnClickLanguage adds a full set of items at each opening, so without this the second opening
    // would list each language twice.
    DestroyChildren(*languageChooser);
    languageChooser->SetActive(false);
}

void UIInitialization::OnClickResetSettings() {
    Notifications().SpawnConfirm(Translate("CONFIRMATION_REQUIRED"), Translate("TEXT_RESET_TO_FACTORY_SETTINGS"), [] {
        // This also removes the stored token, the guest name and the first-time marks, so the next
        // start opens the language chooser again.
        Preferences::Current().DeleteAll();
        Engine::Runtime::Current().Quit();
    });
}

void UIInitialization::OnClickResetAssets() {
    Notifications().SpawnConfirm(Translate("CONFIRMATION_REQUIRED"), "reset assets cache",
                                 [] { AssetsManager::GetInstance()->CleanAssetCache(); });
}

}  // namespace Torvane
