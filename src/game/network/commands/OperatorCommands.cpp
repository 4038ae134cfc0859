#include "game/network/commands/OperatorCommands.h"

#include "engine/physics/Collider.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/item/Item.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

constexpr float kSpawnDistance = 2;
/// The gap left between a spawned entity that would not fit at that distance and its sender.
constexpr float kSpawnClearance = 0.5f;

/// The box around what an object collides with, without its hit boxes and other triggers.
Engine::Bounds SolidBounds(const GameObject& root) {
    Engine::Bounds bounds;
    for (const auto& collider : root.GetComponentsInChildren<Engine::Collider>())
        if (const Engine::Bounds own = collider->GetBounds(); !collider->IsTrigger() && !own.Empty()) {
            bounds.Add(own.min);
            bounds.Add(own.max);
        }
    return bounds;
}

/// How far `moving` has to go along the level `direction` until it stands `gap` clear of `fixed` across the ground.
/// Both are boxes about the vertical, so only x and z can keep them apart.
float DistanceToClear(const Engine::Bounds& moving, const Engine::Bounds& fixed, Vector3 direction, float gap) {
    if (moving.Empty() || fixed.Empty()) return 0;
    const auto along = [&](int axis) {
        if (moving.min[axis] >= fixed.max[axis] + gap || moving.max[axis] <= fixed.min[axis] - gap) return 0.0f;
        if (std::abs(direction[axis]) < 1e-4f) return INFINITY;
        return direction[axis] > 0 ? (fixed.max[axis] + gap - moving.min[axis]) / direction[axis]
                                   : (fixed.min[axis] - gap - moving.max[axis]) / direction[axis];
    };
    return std::min(along(0), along(2));
}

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
    const auto spawned = gameModeBase.SpawnEntity(entityID, sender.GetPos() + forward * kSpawnDistance);
    if (!spawned) return;
    // As one that a player builds, which would otherwise stand without its door.
    if (const auto building = spawned.As<NetworkedEntityBuilding>()) building->SetOwner(sender);
    // A car is longer than that distance, and one that appeared around its sender was thrown off him and ran him over.
    const Vector3 ahead = Normalized(Flat(forward));
    const float push =
        DistanceToClear(SolidBounds(spawned->Root()), SolidBounds(sender.Root()), ahead, kSpawnClearance);
    if (!(push > 0) || !std::isfinite(push)) return;
    const Vector3 clear = spawned->GetPos() + ahead * push;
    spawned->NextPosition(clear, spawned->GetTransform().LocalEulerAngles());
    // What stands still, as a shelter, is sent where its record says, not where its transform is.
    spawned->dataContainer.entityData.SetPos(clear);
}

void CommandGiveItem::ExecCommand(GameModeBase&, NetworkedEntityPlayer& sender) const {
    const Item* item = GameManager::GetInstance()->GetItemByID(itemID);
    if (!item || count == 0) return;
    sender.Inventory().AddStackToInventory(ItemUniversalData::Create(itemID, std::min(count, item->maxStackCount), 0));
}

}  // namespace Torvane
