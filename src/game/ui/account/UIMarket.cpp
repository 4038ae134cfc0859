/*
 * Shows three lists in the same slots: the items on sale, the offers of one item, or the player's
 * own offers. ListItems and ListOrdersForItem choose the list, and both go through Load, so one
 * request at a time fills the slots. A click on an item leads to its offers; a click on an offer's
 * button leads through a confirmation to Trade, which reloads the list on success. listedItemID
 * remembers where to return to.
 */
#include "game/ui/account/UIMarket.h"

#include "engine/content/Localisation.h"
#include "engine/ui/Toggle.h"
#include "game/core/app/GameManager.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/account/ItemCards.h"

namespace Torvane {

void UIMarket::Describe(Fields<UIMarket>& fields) {
    fields.Inherit<UIScreen>();
    fields("slots", &UIMarket::slots);
    fields("toggleMyOrders", &UIMarket::toggleMyOrders);
}

void UIMarket::SetUp() {
    // Switching also leaves the offers of a single item, since ListItems resets listedItemID.
    toggleMyOrders->OnValueChanged.Subscribe(*this, [this](bool) { ListItems(); });
    ListItems();
}

void UIMarket::OnClickClose() { listedItemID ? ListItems() : UIScreen::OnClickClose(); }

void UIMarket::OnDestroy() { ShowLobbyAgain(); }

void UIMarket::Load(Routine newRequest) {
    // Stopped before the list is cleared, or a late reply would draw its rows among those of the
    // new list.
    request.Stop();
    ClearList(*slots);
    request = StartRoutine(std::move(newRequest));
}

void UIMarket::ListItems() {
    listedItemID.reset();
    // Turns a draw method into a reply handler. The handler is generic because the two requests
    // below deliver different line types; a missing reply and an empty one both end in the
    // placeholder.
    const auto drawEach = [this](auto draw) {
        return [this, draw](auto lines) {
            if (!lines || lines->empty()) return SpawnPlaceholder(*slots);
            for (const auto& line : *lines) (this->*draw)(line);
        };
    };
    BackendHandler& backend = *BackendHandler::GetInstance();
    if (toggleMyOrders->IsOn()) {
        Load(backend.GetSellingOrdersForCurrentUser(drawEach(&UIMarket::DrawMarketItem)));
    } else {
        Load(backend.GetMarketList(drawEach(&UIMarket::DrawItemList)));
    }
}

void UIMarket::ListOrdersForItem(int itemID) {
    listedItemID = itemID;
    Load(BackendHandler::GetInstance()->GetOrdersForItem(itemID, [this](auto offers) {
        // Buying the last offer of an item leads here: Trade reloads that item, the reply is
        // empty, and the full list returns instead of a blank one.
        if (!offers || offers->empty()) return ListItems();
        for (const MarketItem& offer : *offers) DrawMarketItem(offer);
    }));
}

void UIMarket::DrawItemList(const MarketListItem& listItem) {
    const GameObject& entry = *SpawnUI("UI/Market/Item List", slots);
    ShowItem(entry, "Item Icon", listItem.item_id, listItem.rarity);
    SetLabel(entry, "Item Text", listItem.name);
    SetLabel(entry, "Item Count", std::to_string(listItem.count));
    SetLabel(entry, "Item Min Price", listItem.min_price);
    // The id is copied, because listItem belongs to the reply and is gone when the click comes.
    entry.GetComponent<Engine::Button>()->OnClicked.Subscribe(
        *this, [this, itemID = listItem.item_id] { ListOrdersForItem(itemID); });
}

void UIMarket::DrawMarketItem(const MarketItem& marketItem) {
    // The player's own offer gets another template, and its button withdraws the offer instead of
    // buying it.
    const bool isOwn = marketItem.user_id == GameManager::GetInstance()->localUser->user_id;
    const GameObject& entry = *SpawnUI(isOwn ? "UI/Market/Item Market Self" : "UI/Market/Item Market", slots);
    ShowItem(entry, "Item Icon", marketItem.item_id, marketItem.rarity);
    SetLabel(entry, "Item Text", marketItem.item_name);
    SetLabel(entry, "Item Seller", marketItem.user_name);
    SetLabel(entry, "Item Price", marketItem.price);
    const Ref<Engine::Button> button = Bind<Engine::Button>(entry, "Item Buy Button");
    // Keeps the order's id and button rather than marketItem, which does not live until the
    // confirmation is answered.
    const auto trade = [this, isOwn, button, id = marketItem.selling_order_id] { Trade(id, isOwn, button); };
    button->OnClicked.Subscribe(*this, [this, isOwn, trade] {
        NotificationHandler::GetInstance()->SpawnConfirm(
            *this, Engine::Translate("CONFIRMATION_REQUIRED"),
            isOwn ? "do you really want to remove selling order?" : "do you really want to buy this order?", trade);
    });
}

void UIMarket::Trade(int sellingOrderID, bool isOwn, Ref<Engine::Button> button) {
    // The offer is traded once: until the answer, its button takes no second order.
    if (button) button->SetInteractable(false);
    const auto onReply = [this, button](std::optional<Status> reply) {
        // The list may have changed since the click, so listedItemID is read now and the current
        // view is the one reloaded.
        if (reply && reply->status == "ok") return listedItemID ? ListOrdersForItem(*listedItemID) : ListItems();
        if (button) button->SetInteractable(true);
    };
    const auto call = isOwn ? &BackendHandler::DeleteSellingItem : &BackendHandler::BuyItem;
    // Not stored in request, so a change of list does not stop a trade that is under way.
    StartRoutine(std::invoke(call, *BackendHandler::GetInstance(), sellingOrderID, onReply));
}

}  // namespace Torvane
