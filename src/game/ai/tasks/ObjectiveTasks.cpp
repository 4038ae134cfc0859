/*
 * Holds the tasks that serve a match rather than a fight: buying gear, picking up a weapon and
 * reaching the bomb. Buying works through the game mode's market. The other two keep their goal in
 * the entity's targetItemAI, walk towards it on a cooldown, and clear it when it is reached or
 * when their condition fails.
 */
#include "game/ai/tasks/ObjectiveTasks.h"

#include "engine/navigation/PathAgent.h"
#include "engine/physics/RaycastHit.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/entity/objects/NetworkedEntityC4Bomb.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/GameModeBombDefuse.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

/// Each list is drawn more rarely than the one before.
std::vector<std::uint8_t> DrawPreferredGuns() {
    constexpr float kPassOver = 0.4f;
    // Each line draws a new number, so with even draws from 0 to 1 the lists come up in about 60,
    // 24, 9.6, 3.8 and 2.6 percent of cases.
    if (Random::Value() > kPassOver) return {10, 51, 6, 50};
    if (Random::Value() > kPassOver) return {10, 51};
    if (Random::Value() > kPassOver) return {10, 51, 57, 55, 8};
    if (Random::Value() > kPassOver) return {10, 51, 56};
    return {10, 51, 54};
}

}  // namespace

// The guns are drawn once here, so a bot keeps its taste for as long as the task lives.
EntityAIBuyLogic::EntityAIBuyLogic(float actionInterval)
    : EntityAIBase(actionInterval), preferredGuns(DrawPreferredGuns()) {}

bool EntityAIBuyLogic::ShouldExecute() { return entity && entity->GameMode && IsReady(); }

void EntityAIBuyLogic::Execute() {
    Shedule();
    NetworkedEntityHumanoid* buyer = Humanoid();
    // The same shop that a player uses: only the living buy, and only while it is open.
    if (!buyer || !buyer->IsAlive() || !buyer->GetUser() || !buyer->GameMode) return;
    if (buyer->GameMode->GetMatchStats().gamePhaseID != GamePhase::BuyPhase) return;

    const std::vector<ItemMarketGame> market =
        buyer->GameMode->GetMarketItems(buyer->GetUser()->user_id).value_or(std::vector<ItemMarketGame>{});
    // Reads the slot anew at each call, so the checks below see what earlier purchases have put
    // there.
    const auto stackIn = [&](EquipmentSlot slot) { return buyer->Inventory().GetInventoryAt(SlotIndex(slot)); };
    // Guns come before equipment and so have first claim on the money.
    for (const ItemMarketGame& entry : market) {
        const auto* gun = dynamic_cast<const ItemGun*>(entry.item);
        if (!gun || std::ranges::count(preferredGuns, gun->GetItemID()) == 0) continue;
        if (stackIn(EquipmentSlot::PrimaryWeapon).itemID != gun->GetItemID()) entry.BuyItem(*buyer, entry);
    }
    for (const ItemMarketGame& entry : market) {
        const auto* equipment = dynamic_cast<const ItemEquipment*>(entry.item);
        // Equipment is bought only for an empty slot, so a worn piece is never replaced here.
        if (equipment && stackIn(equipment->GetEquipmentSlot()).IsNull()) entry.BuyItem(*buyer, entry);
    }
}

bool EntityAICollectItem::ShouldExecute() {
    NetworkedEntityHumanoid* humanoid = Humanoid();
    return humanoid && humanoid->Inventory().GetInventoryAt(humanoid->GetCurrentSlotIndex()).IsNull() &&
           Time::Now() > nextItemSearchTime;
}

void EntityAICollectItem::Execute() {
    Ref<NetworkedEntity>& item = entity->targetItemAI;
    if (!item) item = entity->FindClosestWeapon();
    if (!item) {
        nextItemSearchTime = Time::Now() + itemSearchInterval;
        return;
    }

    const Vector3 place = item->GetPos();
    if (walk.Take()) {
        entity->LookAtTarget(place);
        HeadFor(place);
    }
    // The shared reference is emptied before the item is collected, so it does not linger on the
    // entity afterwards.
    if (Distance(entity->GetPos(), place) <= collectDistance) return entity->CollectItem(*std::exchange(item, nullptr));
    // An item on a ledge or a roof ends the path short of it, and waiting there would last as long as the item does.
    if (Agent().Destination() == place && HasArrived()) {
        item = nullptr;
        // Starts the same five-second pause as an empty search, which keeps the bot from choosing
        // the unreachable item again at once.
        nextItemSearchTime = Time::Now() + itemSearchInterval;
    }
}

void EntityAICollectItem::ResetTask() { entity->targetItemAI = nullptr; }

bool EntityAIDefuseBomb::ShouldExecute() { return entity && IsReady() && entity->GameMode.As<GameModeBombDefuse>(); }

void EntityAIDefuseBomb::Execute() {
    Shedule();
    Ref<NetworkedEntity>& bomb = entity->targetItemAI;
    // ShouldExecute has already checked the mode, so the cast holds. The bomb is looked up again
    // after each reset, which also happens on ticks when this task is not ready.
    if (!bomb) bomb = entity->GameMode.As<GameModeBombDefuse>()->GetEntityC4Bomb();
    if (!bomb) return;

    const Vector3 place = bomb->GetPos();
    if (walk.Take()) {
        entity->LookAtTarget(place);
        HeadFor(place);
        // Half of 0.75 makes the agent stop at 0.375, well inside the distance needed to use the
        // bomb.
        Agent().endReachedDistance = defuseDistance / 2;
    }
    if (Distance(entity->GetPos(), place) <= defuseDistance) std::exchange(bomb, nullptr)->Interact(*entity, {});
}

void EntityAIDefuseBomb::ResetTask() { entity->targetItemAI = nullptr; }

}  // namespace Torvane
