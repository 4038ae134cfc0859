#pragma once

#include "game/ui/NotificationHandler.h"
#include "game/ui/UIScreen.h"

namespace Torvane {

namespace Engine {
class Slider;
}

/// A question whose answer goes to whoever opened it. It closes unanswered once that opener is destroyed or hidden.
class UIDialog : public UIScreen {
public:
    void SetOpener(const Engine::Object& object) { opener = object; }
    void Update() override;

protected:
    /// Closes the dialog and runs `answer`, unless that is empty or the opener is gone.
    void Finish(const std::function<void()>& answer);

private:
    bool IsOpenerGone() const;

    Ref<const Engine::Object> opener = this;
};

class UIConfirmation final : public UIDialog {
public:
    void SetTarget(std::string_view title, std::string_view desc, std::function<void()> onOk,
                   std::function<void()> onCancel);
    void OnClickOk() { Finish(_action); }
    void OnClickClose() override { Finish(_actionCancel); }

private:
    void SetUp() override { BindClick(*this, "Btn_Ok", &UIConfirmation::OnClickOk); }
    void OnSubmit() override { OnClickOk(); }

    std::function<void()> _action;
    std::function<void()> _actionCancel;
};

/// Asks for an amount.
class UIConfirmationSlider final : public UIDialog {
public:
    void SetTarget(std::string_view title, std::uint8_t maxSize, std::function<void(std::uint8_t)> onOk);
    void OnClickOk();

private:
    void SetUp() override;
    void OnSubmit() override { OnClickOk(); }
    std::uint8_t Amount() const;
    void ShowAmount() const;

    std::function<void(std::uint8_t)> _action;
    Ref<Engine::Slider> _slider;
};

/// A menu of labelled actions.
class UIContext final : public UIDialog {
public:
    void Add(Context context);
};

}  // namespace Torvane
