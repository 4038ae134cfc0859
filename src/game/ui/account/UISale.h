#pragma once

#include "game/ui/account/Decimal.h"
#include "game/ui/dialogs/Dialogs.h"

namespace Torvane {

/// Asks for the price of a market offer, and shows what the tax leaves of it.
class UISale final : public UIDialog {
public:
    void SetTarget(std::string_view desc, std::function<void(const Decimal&)> onOk);
    void OnClickOk();

private:
    void SetUp() override;
    void OnSubmit() override { OnClickOk(); }
    void OnValueChanged(const std::string& text);

    std::function<void(const Decimal&)> action;
    Decimal price;  ///< The last valid one that was typed.
};

}  // namespace Torvane
