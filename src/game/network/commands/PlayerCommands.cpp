/*
 * Runs the commands open to every player. Their numbers come straight from chat, so each command
 * checks them against the game's own data and the sender's state, and returns without a reply when
 * something does not fit.
 */
#include "game/network/commands/PlayerCommands.h"

#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/CraftingRecipe.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/bhop/GameModeBhop.h"
#include "game/online/User.h"

#include <algorithm>

namespace Torvane {

void CommandCraftItem::ExecCommand(GameModeBase&, NetworkedEntityPlayer& sender) const {
    const auto& recipes = GameManager::GetInstance()->GetCraftingRecipes();
    const auto recipe = recipes.find(craftingRecipeID);
    if (!sender.IsAlive() || recipe == recipes.end()) return;
    // CanCraft is asked immediately before Craft, on the same inventory, so the answer still
    // holds.
    if (recipe->second->CanCraft(sender.Inventory())) recipe->second->Craft(sender.Inventory());
}

void CommandBuyItem::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const {
    if (!sender.IsAlive() || !gameModeBase.IsShopOpen()) return;
    const User* user = sender.GetUser();
    // A sender without a user asks as account 0, and a mode without a market gives an empty list,
    // so nothing is bought.
    const std::vector<ItemMarketGame> entries =
        gameModeBase.GetMarketItems(user ? user->user_id : 0).value_or(std::vector<ItemMarketGame>{});
    // Compares the entry's own index field, not its position, so the list may have gaps or another
    // order.
    const auto entry = std::ranges::find(entries, index, &ItemMarketGame::index);
    if (entry != entries.end()) entry->BuyItem(sender, *entry);
}

void CommandSetScope::ExecCommand(GameModeBase&, NetworkedEntityPlayer& sender) const {
    // Held by reference, so that SetScope changes the stack in the inventory and not a copy.
    ItemUniversalData& stack = sender.Inventory().GetInventoryAt(sender.GetCurrentSlotIndex());
    const auto* gun = stack.GetItemAs<ItemGun>();
    // An empty hand or another kind of item gives a null gun and changes nothing.
    if (gun && std::ranges::count(gun->allowedScopes, scopeID) > 0) stack.SetScope(scopeID);
}

void CommandKill::ExecCommand(GameModeBase&, NetworkedEntityPlayer& sender) const {
    // Takes the ordinary damage path instead of ending the player's life directly.
    sender.AttackEntityFrom(DamageEvent::ApplyNullImpact(), UINT8_MAX);
}

void CommandRestart::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const {
    // The command parses in all modes, but has an effect only in this one.
    if (!dynamic_cast<GameModeBhop*>(&gameModeBase)) return;
    // A sender without a team stays where he is.
    if (TeamInfo* team = gameModeBase.GetMatchStats().GetTeamByUserID(sender.GetUserLocal()->user_id))
        sender.NextPosition(team->GetNextSpawnPoint(), {});
}

}  // namespace Torvane
