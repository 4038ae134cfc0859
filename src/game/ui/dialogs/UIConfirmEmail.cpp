/*
 * Links an e-mail address in two steps that share one backend call: OnClickSend passes the address
 * with an empty code, and OnClickOk passes it with the typed code. Sending starts a cooldown whose
 * end is kept in GameManager, so it outlasts this dialog and still holds when another one opens.
 * Update turns it into the state of the button and the countdown text.
 */
#include "game/ui/dialogs/UIConfirmEmail.h"

#include "engine/ui/InputField.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane {
namespace {

constexpr double kCooldownSeconds = 60;

}  // namespace

void UIConfirmEmail::SetUp() {
    _buttonSend = BindClick(*this, "Btn_Send", &UIConfirmEmail::OnClickSend);
    BindClick(*this, "Btn_Ok", &UIConfirmEmail::OnClickOk);
    _inputEmail = Bind<Engine::InputField>(GetGameObject(), "InputField Email");
    _inputCode = Bind<Engine::InputField>(GetGameObject(), "InputField Code");
    _textCooldown = Bind<Engine::Text>(GetGameObject(), "Text Cooldown");
    _inputCode->OnSubmit.Subscribe(*this, &UIConfirmEmail::OnClickOk);
}

void UIConfirmEmail::Update() {
    // A reference, so that the reset below reaches the shared value.
    double& cooldownEnd = GameManager::GetInstance()->cooldownEmail;
    // Zero stands for no cooldown, and the button and text are then left alone.
    if (cooldownEnd == 0) return;
    const double left = cooldownEnd - Time::Real();
    _buttonSend->SetInteractable(left <= 0);
    _textCooldown->SetLiteral(left > 0 ? FormatDuration(left, 2) : "");
    // Reset only after the button is enabled and the text emptied, since the next Update returns
    // early. Sent at second 100, the cooldown ends at 160; at 130 there are 30 seconds left and
    // the button is off.
    if (left <= 0) cooldownEnd = 0;
}

void UIConfirmEmail::OnClickSend() {
    const std::string& email = _inputEmail->GetText();
    if (!Utils::IsEmailValid(email)) return NotificationHandler::GetInstance()->DisplayTerm("EMAIL_NOT_VALID");
    // Set before the request starts, so a failed one costs the wait too. An invalid address has
    // returned above and costs none.
    GameManager::GetInstance()->cooldownEmail = Time::Real() + kCooldownSeconds;
    StartRoutine(BackendHandler::GetInstance()->UpdateEmail(
        email, "", [](std::string reply) { NotificationHandler::GetInstance()->DisplayText(reply); }));
}

void UIConfirmEmail::OnClickOk() {
    const std::string& email = _inputEmail->GetText();
    const std::string& code = _inputCode->GetText();
    if (email.empty()) return NotificationHandler::GetInstance()->DisplayText("e-mail is empty");
    if (code.empty()) return NotificationHandler::GetInstance()->DisplayText("code is empty");
    StartRoutine(BackendHandler::GetInstance()->UpdateEmail(email, code, [this](std::string reply) {
        NotificationHandler::GetInstance()->DisplayText(reply);
        // Any other reply is only displayed, and the dialog stays open for another try.
        if (reply == "OK") OnClickClose();
    }));
}

}  // namespace Torvane
