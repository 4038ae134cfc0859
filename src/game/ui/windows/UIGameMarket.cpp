/*
 * Fills the shop window once, when it starts, from the offers of the game mode and the money in
 * the local user's PlayerInfo. Start gives up with a warning when something it needs is missing,
 * and otherwise hands each offer to AddOffer. An entry ends up with two click handlers: the base
 * window's sends the "/buy" command, and the one added here takes the price off the shared
 * PlayerInfo.
 */
#include "game/ui/windows/UIGameMarket.h"

#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/Item.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

/// The condition of the player's own copy of `item`; empty when there is none.
std::string WearText(const Item& item) {
    const Ref<NetworkedEntityPlayer> player = GameManager::GetInstance()->ThePlayer;
    if (!player) return {};
    const auto& stacks = player->dataContainer.inventoryItems;
    // Only the first stack with this itemID is measured, even if the player holds several.
    const auto own = std::ranges::find(stacks, item.itemID, &ItemUniversalData::itemID);
    if (own == stacks.end()) return {};
    const float lifetime = item.maxStackDamage;
    // A lifetime of 200 with 50 damage gives 150 / 200 * 100, shown as "75%". A lifetime of 0
    // counts as unworn, which also avoids dividing by it.
    return fmt::format("{}%", lifetime == 0 ? 100 : std::lround((lifetime - own->damage) / lifetime * 100));
}

}  // namespace

void UIGameMarket::Start() {
    const Ref<GameModeBase> mode = FindGameMode(GetGameObject());
    if (!mode) return Log::Warning("GameMode is null. Aborting update.");
    const auto& localUser = GameManager::GetInstance()->localUser;
    if (!localUser) return Log::Warning("LocalUser is null. Aborting update.");
    const auto buyer = mode->GetMatchStats().GetPlayerInfoByUserID(localUser->user_id);
    if (!buyer) return Log::Warning("PlayerInfo is null for current user. Aborting update.");

    const std::optional<std::vector<ItemMarketGame>> offers = mode->GetMarketItems(localUser->user_id);
    // Set before the return below, so the notice also appears when there is no list at all.
    Bind<GameObject>(GetGameObject(), "Empty")->SetActive(!offers || offers->empty());
    if (!offers) return Log::Warning("MarketItems is null. Aborting update.");

    SetLabel(GetGameObject(), "Text Money", fmt::format("${}", buyer->money));
    for (const ItemMarketGame& offer : *offers) AddOffer(offer, buyer, mode->IsShopOpen());
}

void UIGameMarket::AddOffer(const ItemMarketGame& offer, const std::shared_ptr<PlayerInfo>& buyer, bool isOpen) {
    GameObject& entry = AddEntry("UI/Item Game Market", fmt::format("/buy {}", offer.index));
    // An offer without an item goes by its own name and gets neither icon nor wear.
    const std::string& name = offer.item ? offer.item->itemDisplayName : offer.displayName;
    const bool affordable = buyer->money >= offer.price;
    entry.SetName(name);
    Bind<Engine::Text>(entry, "Text Name")
        ->SetText(Engine::Text::Escape(name) + " $" + RedIf(!affordable, offer.price));
    if (offer.item) {
        const Item& item = *offer.item;
        Bind<Engine::Image>(entry, "Icon")->SetSprite(item.iconKillChat ? item.iconKillChat : item.icon);
        SetLabel(entry, "Text Wear", WearText(item));
    }
    Engine::Button& button = *entry.GetComponent<Engine::Button>();
    // A passive offer is listed but cannot be clicked.
    button.SetInteractable(isOpen && affordable && !offer.isPassive);
    // Until the server's next statistics replace this copy.
    button.OnClicked.Subscribe(*this, [buyer, price = offer.price] { buyer->money -= price; });
}

}  // namespace Torvane
