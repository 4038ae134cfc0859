#include "game/network/commands/OperatorCommands.h"

#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/Item.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr float kSpawnDistance = 2;

}  // namespace

void CommandBan::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer&) const {
    PlayerListManager& lists = PlayerListManager::GetInstance();
    lists.AddToBanList(userID);
    lists.Save();
    gameModeBase.VornNetworkManagerInstance->BanPlayer(userID);
}

void CommandSetWeather::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer&) const {
    if (const auto sky = gameModeBase.GetDayNightCycle()) sky->weatherType = weatherType;
}

void CommandSetTime::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer&) const {
    if (const auto sky = gameModeBase.GetDayNightCycle()) sky->SetWorldTime(time);
}

void CommandSpawnEntity::ExecCommand(GameModeBase& gameModeBase, NetworkedEntityPlayer& sender) const {
    if (entityID == EntityID::kPlayer || !GameManager::GetInstance()->GetEntityByID(entityID)) return;
    const Vector3 forward = sender.GetSimulation()->GetTransform().Forward();
    gameModeBase.SpawnEntity(entityID, sender.GetPos() + forward * kSpawnDistance);
}

void CommandGiveItem::ExecCommand(GameModeBase&, NetworkedEntityPlayer& sender) const {
    const Item* item = GameManager::GetInstance()->GetItemByID(itemID);
    if (!item || count == 0) return;
    sender.Inventory().AddStackToInventory(ItemUniversalData::Create(itemID, std::min(count, item->maxStackCount), 0));
}

}  // namespace Torvane
