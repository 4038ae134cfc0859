/*
 * Shows what a case holds and lets the player pay to open it. Start asks the backend for the
 * contents and Show draws them. A click on the case card or the button goes through AskToOpen and
 * its confirmation to the opening request, and OnOpened then presents the reward and closes the
 * screen. caseItem must be set before Start, which reads its id.
 */
#include "game/ui/account/UICase.h"

#include "engine/content/Localisation.h"
#include "engine/ui/Image.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/account/ItemCards.h"
#include "game/ui/account/UIAppearance.h"

namespace Torvane {

void UICase::Describe(Fields<UICase>& fields) {
    fields.Inherit<UIScreen>();
    fields("caseRoot", &UICase::caseRoot);
    fields("itemsRoot", &UICase::itemsRoot);
}

void UICase::Start() {
    StartRoutine(BackendHandler::GetInstance()->GetCase(caseItem.item_id, [this](std::optional<Case> reply) {
        reply ? Show(std::move(*reply)) : Log::Error("Case is null");
    }));
}

void UICase::Show(Case contents) {
    const auto ask = [this, price = contents.price] { AskToOpen(price); };
    SpawnCard(kCaseCard, *caseRoot, contents.item_case).GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, ask);
    // The handler is attached only here, because the price it asks for comes with the contents.
    BindClick(*this, "Btn_Open", ask)->SetInteractable(true);
    SetLabel(GetGameObject(), "Text Price", std::to_string(contents.price));
    // The highest order_num comes first, and equal ones keep the order of the reply.
    std::ranges::stable_sort(contents.case_items, std::greater(), &CaseItem::order_num);
    for (const CaseItem& content : contents.case_items)
        SpawnInertCard(*itemsRoot, content.item, fmt::format("{}%", content.chance));
}

void UICase::AskToOpen(int price) {
    if (isOpening) return;
    const auto open = [this] {
        // Should two confirmations be open at once, both passed the test above. The exchange lets
        // only the first of them send a request.
        if (std::exchange(isOpening, true)) return;
        StartRoutine(BackendHandler::GetInstance()->OpenCase(caseItem, [this](std::optional<UserInventory> reward) {
            // Cleared on failure too, so that the player can try again.
            isOpening = false;
            if (reward) OnOpened(*reward);
        }));
    };
    NotificationHandler::GetInstance()->SpawnConfirm(*this, Engine::Translate("CONFIRMATION_REQUIRED"),
                                                     fmt::format("{} tokens will be debited", price), open);
}

void UICase::OnOpened(const UserInventory& reward) {
    SpawnUI("UI/Receive Reward")->GetComponent<UIReceiveReward>()->SetItem(reward);
    if (appearanceUI) appearanceUI->UpdateInventory();
    Destroy(GetGameObject());
}

void UIReceiveReward::Describe(Fields<UIReceiveReward>& fields) {
    fields.Inherit<UIScreen>();
    fields("root", &UIReceiveReward::root);
}

void UIReceiveReward::SetItem(const UserInventory& item) {
    SpawnInertCard(*root, item);
    Bind<Engine::Image>(GetGameObject(), "Rays")->SetColor(item.GetColorFromRatity());
}

}  // namespace Torvane
