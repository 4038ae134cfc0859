/*
 * Answers what a humanoid can fight with by looking at the item in its selected slot. The checks
 * are strict for bots only: any other humanoid passes HasMelee and HasUsableWeapon whatever it
 * holds.
 */
#include "game/ai/tasks/BotTactics.h"

#include "game/ai/NetworkedEntityBot.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/kinds/ItemMelee.h"
#include "game/modes/GameModeArmsRace.h"

namespace Torvane::BotTactics {
namespace {

template <class Kind>
bool Holds(NetworkedEntityHumanoid& humanoid) {
    // An item of another kind gives null here and counts as not held.
    return humanoid.Inventory().GetInventoryAt(humanoid.GetCurrentSlotIndex()).GetItemAs<Kind>() != nullptr;
}

bool IsBot(NetworkedEntityHumanoid& humanoid) { return Engine::FastCast<NetworkedEntityBot>(&humanoid) != nullptr; }

}  // namespace

bool HasGun(NetworkedEntityHumanoid* humanoid) { return humanoid && Holds<ItemGun>(*humanoid); }

bool HasMelee(NetworkedEntityHumanoid* humanoid) {
    return humanoid && (!IsBot(*humanoid) || Holds<ItemMelee>(*humanoid));
}

bool HasUsableWeapon(NetworkedEntityHumanoid* humanoid) {
    if (!humanoid) return false;
    // A bot with a knife is thus armed in the arms race and unarmed in any other mode.
    return !IsBot(*humanoid) || HasGun(humanoid) || (IsInArmsRace(*humanoid) && HasMelee(humanoid));
}

bool IsInArmsRace(const NetworkedEntityHumanoid& humanoid) {
    return static_cast<bool>(humanoid.GameMode.As<GameModeArmsRace>());
}

}  // namespace Torvane::BotTactics
