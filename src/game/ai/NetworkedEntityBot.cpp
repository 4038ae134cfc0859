/*
 * Supplies a bot's own choices to the shared humanoid code: who is an enemy, which gun to fetch,
 * and what a pickup puts into the inventory. FindClosestWeapon marks a dropped gun in the server
 * world, and searches skip guns that IsWeaponTaken reports. CollectItem turns the entity it
 * reaches into a stack through StackOf, which for a loot box comes back to RollLootBoxGun here.
 * The path agent is optional in this code, so each use tests the result of AgentOf first.
 */
#include "game/ai/NetworkedEntityBot.h"

#include "engine/navigation/PathAgent.h"
#include "game/ai/BotMovement.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/stats/PlayerInfo.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kLootBoxGuns[] = {6, 11, 10, 50, 51, 52, 53, 54, 55};
constexpr float kApproachDistance = 1;

/// The nearest object of one kind that passes the filter.
template <class Kind, class Filter>
Ref<NetworkedEntity> Nearest(const WorldServer& world, Vector3 position, Filter isWanted) {
    Ref<NetworkedEntity> nearest;
    float nearestDistance = INFINITY;
    for (const Ref<NetworkedObject>& object : world.GetAllNetworkedObjects()) {
        const Ref<Kind> candidate = object.As<Kind>();
        if (!candidate || candidate->dataContainer.entityData.IsNull()) continue;
        // Squared lengths sort like the lengths themselves and need no root: 3 and 4 units compare
        // as 9 and 16.
        const float distance = SqrLength(candidate->GetPos() - position);
        // The distance test comes first, so the filter is spared for candidates that could not
        // win. On a tie the earlier object stays.
        if (distance >= nearestDistance || !isWanted(*candidate)) continue;
        nearest = candidate;
        nearestDistance = distance;
    }
    return nearest;
}

}  // namespace

void NetworkedEntityBot::PublishState() {
    NetworkedEntityAIHumanoid::PublishState();
    // The item may hand back a changed stack, which goes into the slot again. The base call above
    // has already compared stacks, so such a change is published on the next call.
    if (!HeldStack().IsNull()) HeldStack() = HeldStack().OnItemUpdate(*this);
    dataContainer.entityData.SetAiming(0);
}

EntityDataContainer& NetworkedEntityBot::GetDataHolder() {
    EntityDataContainer& payload = NetworkedEntityAIHumanoid::GetDataHolder();
    // This replaces the whole block, so the attributes have to be set after it. Without player
    // info the money reads 0.
    payload.spectatorEntity = {.networkID = networkID, .money = _playerInfo ? _playerInfo->money : 0};
    payload.spectatorEntity.SetAttributes(attributes);
    payload.currentStack.SetNetworkID(networkID);
    return payload;
}

void NetworkedEntityBot::SetCanMove(bool value) {
    NetworkedEntityAIHumanoid::SetCanMove(value);
    // Keeps the path agent in step with the flag; isStopped is its inverse.
    if (const auto agent = AgentOf(*this)) agent->isStopped = !value;
}

bool NetworkedEntityBot::IsEnemy(NetworkedEntityLiving& other) const {
    const auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&other);
    const TeamInfo* theirs = humanoid ? humanoid->GetTeam() : nullptr;
    // Someone without a team is never an enemy, while a bot without a team treats every humanoid
    // that has one as an enemy. The bot itself fails the test either way.
    return theirs && (!GetTeam() || theirs->GetTeamID() != GetTeam()->GetTeamID());
}

Ref<NetworkedEntityLiving> NetworkedEntityBot::FindClosestEnemy() {
    return ClosestLiving([this](NetworkedEntityLiving& other) { return IsEnemy(other); });
}

Ref<NetworkedEntityLiving> NetworkedEntityBot::FindRandomEnemy() {
    const auto enemy = RandomParticipant([this](NetworkedEntityLiving& other) { return IsEnemy(other); });
    // Set only when an enemy was found; otherwise the agent keeps its earlier stopping distance.
    if (const auto agent = AgentOf(*this); agent && enemy) agent->endReachedDistance = kApproachDistance;
    return enemy;
}

Ref<NetworkedEntity> NetworkedEntityBot::FindClosestWeapon() {
    const auto world = WorldObj.As<WorldServer>();
    // The reservations live in the server world, so elsewhere the search yields nothing.
    if (!world) return {};
    const auto isSafe = [this](NetworkedEntity& object) { return IsInSafeZone(object); };
    Ref<NetworkedEntity> found = Nearest<NetworkedEntityItem>(*world, GetPos(), [&](NetworkedEntity& item) {
        // The gun test rejects other items before the zone and the reservation are looked up.
        return item.dataContainer.currentStack.GetItemAs<ItemGun>() && isSafe(item) && !IsWeaponTaken(item);
    });
    if (found) {
        // Searching has a side effect: while this mark stands, a second call passes over the same
        // gun, even for this bot.
        world->MarkWeaponAsTaken(*found, *this);
    } else {
        // Loot boxes are not marked, so several bots can head for the same one.
        found = Nearest<NetworkedEntityItemLootBox>(*world, GetPos(), isSafe);
    }
    if (const auto agent = AgentOf(*this); agent && found) agent->endReachedDistance = kApproachDistance;
    return found;
}

bool NetworkedEntityBot::IsWeaponTaken(const NetworkedEntity& item) const {
    return GameMode->ServerWorld().IsWeaponTaken(item);
}

void NetworkedEntityBot::CollectItem(NetworkedEntity& item) {
    if (!CanCollect(item)) return;
    if (const ItemUniversalData stack = StackOf(item); !stack.IsNull()) {
        // Overwrites the slot; the previous weapon is not dropped here.
        Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon), stack);
        const auto* gun = stack.GetItemAs<ItemGun>();
        // A stack that is no gun, or a gun without an ammunition item, leaves the Hand slot as it
        // was.
        if (const ItemAmmo* ammo = gun ? gun->GetItemAmmo() : nullptr) {
            Inventory().SetInventory(SlotIndex(EquipmentSlot::Hand),
                                     ItemUniversalData::Create(ammo->GetItemID(), ammo->GetSpawnCount(), 0));
        }
    }
    // Runs even if the stack was empty, and only after StackOf has read the item.
    NetworkedEntityAIHumanoid::CollectItem(item);
}

ItemUniversalData NetworkedEntityBot::RollLootBoxGun() {
    // Each of the nine entries is meant to be equally likely, and the index has to stay within 0
    // to 8.
    const int drawn = Random::Range(0, static_cast<int>(std::size(kLootBoxGuns)));
    ItemUniversalData stack = ItemUniversalData::Create(kLootBoxGuns[drawn], 1, 0);
    const auto* gun = stack.GetItemAs<ItemGun>();
    // An ID that does not resolve to a gun falls back to the shared roll.
    if (!gun) return NetworkedEntityAIHumanoid::RollLootBoxGun();
    // Size and magazine come from the gun, which can only be looked up once a stack with its ID
    // exists.
    return stack.SetStackSize(gun->GetMaxStackCount()).SetBullets(gun->magSize);
}

}  // namespace Torvane
