#include "game/ui/account/UIAppearance.h"

#include "engine/content/Localisation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/online/BackendHandler.h"
#include "game/presentation/PlayerLobbyRenderer.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/account/Decimal.h"
#include "game/ui/account/ItemCards.h"
#include "game/ui/account/UICase.h"

namespace Torvane {
namespace {

constexpr std::string_view kCaseCategory = "case";
constexpr std::string_view kCategories[] = {kCaseCategory, "character", "ak74", "awp", "desert_eagle"};

void ShowMark(const GameObject& root, std::string_view name, bool shown) {
    Bind<Engine::Image>(root, name)->SetEnabled(shown);
}

}  // namespace

void UIAppearance::SetUp() {
    currentCategory = kCaseCategory;
    transformCatergory = Bind<GameObject>(GetGameObject(), "Content Category")->GetTransform();
    transformItems = Bind<GameObject>(GetGameObject(), "Content Items")->GetTransform();
    UpdateInventory();
}

void UIAppearance::OnDestroy() { ShowLobbyAgain(); }

void UIAppearance::UpdateInventory() {
    const auto onReply = [this](std::optional<std::vector<UserInventory>> reply) {
        if (reply) {
            entries = *reply;
            CreateCategories();
        }
        if (const auto lobby = Engine::Scenes::Current().FindAny<PlayerLobbyRenderer>())
            lobby->Redraw(reply.value_or(std::vector<UserInventory>{}));
    };
    const int userID = GameManager::GetInstance()->localUser->user_id;
    request.Stop();
    request = StartRoutine(BackendHandler::GetInstance()->GetInvs({userID}, false, "", onReply));
}

void UIAppearance::CreateCategories() {
    DestroyChildren(transformCatergory->GetGameObject());
    for (const std::string_view category : kCategories) {
        GameObject& tab = *SpawnUI(fmt::format("UI/Appearance/Categories/{}", category), transformCatergory);
        tab.SetName(std::string(category));
        tab.GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, [this, category] { FillWithItems(category); });
        const auto isNew = [&](const UserInventory& item) { return item.category == category && !item.is_notified; };
        ShowMark(tab, "Image Checked", std::ranges::any_of(entries, isNew));
    }
    FillWithItems(currentCategory);
}

void UIAppearance::FillWithItems(std::string_view category) {
    if (category == currentCategory) {
        DestroyChildren(transformItems->GetGameObject());
    } else {
        ClearList(*transformItems);
        currentCategory = category;
    }
    for (const auto& tab : transformCatergory->GetGameObject().Children())
        tab->GetComponent<Engine::Button>()->SetStyle(tab->Name() == category ? "tabSelected" : "tab");
    if (std::ranges::count(entries, category, &UserInventory::category) == 0) SpawnPlaceholder(*transformItems);
    for (const UserInventory& item : entries) {
        if (item.category == category) AddItem(item);
    }
}

void UIAppearance::AddItem(const UserInventory& item) {
    if (!FindSkin(item.item_id)) Log::Error("failed to find skin for item with id {}", item.item_id);
    const bool isCase = item.category == kCaseCategory;
    const GameObject& card = SpawnCard(isCase ? kCaseCard : kSkinCard, *transformItems, item);
    ShowMark(card, "Image Checked", !item.is_notified);
    if (!isCase) ShowMark(card, "Image Equiped", item.is_equipet);
    card.GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, [this, item, isCase] {
        const Context use{Engine::Translate(isCase ? "OPEN_CASE" : "EQUIP"),
                          [=, this] { isCase ? Open(item) : Equip(item); }};
        const Context sell{Engine::Translate("SELL"), [=, this] { AskPrice(item); }};
        NotificationHandler::GetInstance()->SpawnContext(*this, {use, sell});
    });
}

void UIAppearance::Open(const UserInventory& item) {
    UICase& screen = *SpawnUI("UI/Case")->GetComponent<UICase>();
    screen.caseItem = item;
    screen.appearanceUI = this;
    // For a case this only marks it as seen.
    StartRoutine(BackendHandler::GetInstance()->UpdateCurrentItem(item, [this](int) { UpdateInventory(); }));
}

void UIAppearance::Equip(const UserInventory& item) {
    StartRoutine(BackendHandler::GetInstance()->UpdateCurrentItem(item, [this](int count) { OnChanged(count != 0); }));
}

void UIAppearance::AskPrice(const UserInventory& item) {
    NotificationHandler::GetInstance()->SpawnSale(*this, "tax 20%",
                                                  [this, item](const Decimal& price) { Sell(item, price); });
}

void UIAppearance::Sell(const UserInventory& item, const Decimal& price) {
    const auto onReply = [this](std::optional<Status> reply) { OnChanged(reply && reply->status == "ok"); };
    StartRoutine(BackendHandler::GetInstance()->SellItem(item.user_inventory_id, price.ToString(), onReply));
}

void UIAppearance::OnChanged(bool changed) {
    changed ? UpdateInventory() : NotificationHandler::GetInstance()->DisplayText("Nothing updated");
}

}  // namespace Torvane
