/*
 * Takes a typed price, shows how the tax divides it and hands it to the action given in SetTarget.
 * OnValueChanged stores a price only once it parses and lies within the limits, and OnClickOk
 * passes on that stored price rather than reading the field again.
 */
#include "game/ui/account/UISale.h"

#include "engine/ui/InputField.h"

namespace Torvane {
namespace {

constexpr Decimal kLowestPrice = 1;
constexpr Decimal kHighestPrice = 100'000;
// The text in OnValueChanged spells this rate out as 20%, so the two must change together.
constexpr Decimal kTaxRate(2, 1);
constexpr float kLimitToastSeconds = 3;

/// Tells the player if it is not.
bool IsWithinLimits(Decimal price) {
    // Both limits are themselves allowed.
    if (price >= kLowestPrice && price <= kHighestPrice) return true;
    NotificationHandler::GetInstance()->DisplayText(
        price > kHighestPrice ? "value must be less than $100000.00" : "value must be grater than $1.00",
        kLimitToastSeconds);
    return false;
}

}  // namespace

void UISale::SetUp() {
    BindClick(*this, "Btn_Ok", &UISale::OnClickOk);
    Engine::InputField& input = *Bind<Engine::InputField>(GetGameObject(), "Input Price");
    input.OnValueChanged.Subscribe(*this, &UISale::OnValueChanged);
    input.OnSubmit.Subscribe(*this, &UISale::OnClickOk);
    input.Focus();
}

void UISale::SetTarget(std::string_view desc, std::function<void(const Decimal&)> onOk) {
    SetLabel(GetGameObject(), "Text Action Desc", desc);
    action = std::move(onOk);
}

void UISale::OnValueChanged(const std::string& text) {
    const std::optional<Decimal> value = Decimal::Parse(text);
    if (!value) return NotificationHandler::GetInstance()->DisplayText("value is not valid");
    if (!IsWithinLimits(*value)) return;
    price = *value;
    const Decimal tax = price * kTaxRate;
    // Replaces the description from SetTarget. A price of 50 shows a tax of 10 and 40 to receive.
    SetLabel(GetGameObject(), "Text Action Desc",
             fmt::format("User will pay ${}, you will receive ${} TAX (20%) ${}", price.ToString(),
                         (price - tax).ToString(), tax.ToString()));
}

void UISale::OnClickOk() {
    // A doomed dialog has already answered or lost its opener. The price is tested again because
    // nothing valid may have been typed yet.
    if (IsDoomed() || !IsWithinLimits(price)) return;
    Finish([this] {
        if (action) action(price);
    });
}

}  // namespace Torvane
