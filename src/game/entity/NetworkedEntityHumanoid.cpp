/*
 * Gives a living entity an inventory, armour, a team tag and a replicated seat. The inventory and
 * the damage handler are created on first use, so code here goes through their accessors rather
 * than the members. Damage passes the armour before it reaches the base class, and death may
 * scatter the stacks as world items. On clients, two things may have to wait for data that arrives
 * later, the local user's team and the vehicle of a rider; each has a routine that polls for it.
 */
#include "game/entity/NetworkedEntityHumanoid.h"

#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/kinds/ItemEquipment.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/World.h"
#include "game/presentation/Renderer.h"
#include "game/ui/hud/CanvasWorldSpace.h"

namespace Torvane {
namespace {

constexpr float kDropSearchDepth = 250;
constexpr float kDropClearance = 0.05f;
constexpr Vector3 kTeamTagOffset{0, 0.5f, 0};
constexpr int kMaxFramesUntilVehicle = 20;

/// Between -0.5 and 1, so that the stacks of one inventory do not land on each other.
float Scatter() {
    // A value of 0.8 stays as it is, while 0.3 becomes -0.3.
    const float value = Random::Value();
    return value > 0.5f ? value : -value;
}

Vector3 DropPointNear(Vector3 position, Side side) {
    position += Vector3{Scatter(), Scatter(), Scatter()};
    // The ray starts one unit higher because the scatter can lower the point by up to half a unit,
    // which might put it beneath the ground. If nothing is hit, the scattered point itself is
    // used.
    const auto ground = Engine::Physics::Raycast(position + kUp, kDown, kDropSearchDepth,
                                                 LayerManager::MaskOf(LayerManager::GetPostProcessingLayer(side)));
    return ground ? ground->point + kUp * kDropClearance : position;
}

}  // namespace

NetworkedEntityHumanoid::NetworkedEntityHumanoid() : currentSlotIndex(SlotIndex(EquipmentSlot::PrimaryWeapon)) {}
NetworkedEntityHumanoid::~NetworkedEntityHumanoid() = default;

void NetworkedEntityHumanoid::Update() {
    NetworkedEntityLiving::Update();
    if (const auto visual = GetRenderer()) visual->Render(*this);
}

void NetworkedEntityHumanoid::OnDestroy() { Destroy(teamTagObject); }

PlayerInventory& NetworkedEntityHumanoid::Inventory() {
    if (!m_Inventory) m_Inventory = std::make_unique<PlayerInventory>(this);
    return *m_Inventory;
}

DamageHandler& NetworkedEntityHumanoid::DamageHandler() {
    // The method hides the class of the same name in this scope, hence the qualified type.
    if (!m_DamageHandler) m_DamageHandler = std::make_unique<Torvane::DamageHandler>();
    return *m_DamageHandler;
}

User* NetworkedEntityHumanoid::GetUser() const { return _playerInfo ? _playerInfo->user.get() : nullptr; }

TeamInfo* NetworkedEntityHumanoid::GetTeam() const { return _playerInfo ? _playerInfo->GetTeamInfo() : nullptr; }

ItemUniversalData NetworkedEntityHumanoid::GetCurrentStack() const { return dataContainer.currentStack; }

std::uint8_t NetworkedEntityHumanoid::GetCurrentScope() const {
    return dataContainer.currentStack.IsNull() ? 0 : dataContainer.currentStack.scopeID;
}

PlayerAimState NetworkedEntityHumanoid::GetPlayerAimState() const {
    // The replicated byte may hold any number; whatever is not one of the two known aim states is
    // read as `None`, which in turn counts as first person.
    const auto aimState = static_cast<PlayerAimState>(dataContainer.entityData.playerAimState);
    return aimState == PlayerAimState::Aiming || aimState == PlayerAimState::ThirdPerson ? aimState
                                                                                         : PlayerAimState::None;
}

bool NetworkedEntityHumanoid::IsFirstPerson() const { return GetPlayerAimState() != PlayerAimState::ThirdPerson; }

EntityDataContainer& NetworkedEntityHumanoid::GetDataHolder() {
    EntityDataContainer& payload = NetworkedEntityLiving::GetDataHolder();
    // The list is rebuilt from the inventory on each call; without the clear, the items of earlier
    // calls would pile up in it. Slots are added in ascending order, those below
    // `EquipmentSlot::None` as general items and the rest as equipment.
    payload.inventoryItems.clear();
    PlayerInventory& inventory = Inventory();
    for (int slot = 0; slot < inventory.GetInventoryLength(); ++slot) {
        if (slot < SlotIndex(EquipmentSlot::None))
            payload.AddGeneralItem(inventory.GetInventoryAt(slot));
        else
            payload.AddEquipmentItem(inventory.GetInventoryAt(slot));
    }
    return payload;
}

bool NetworkedEntityHumanoid::AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) {
    const bool isHeadshot = damageSource.GetHitType() == HitType::HEADSHOT;
    // Only a headshot is met by the head gear; all other hits go to the chest armour.
    const int slot = SlotIndex(isHeadshot ? EquipmentSlot::HeadGear : EquipmentSlot::ChestArmor);
    if (ItemUniversalData& armour = Inventory().GetInventoryAt(slot); armour.GetItemAs<ItemEquipment>()) {
        // The armour and its wearer each take the halved amount, rounded down: a hit of 25 costs
        // both 12, and a hit of 1 costs nothing. Armour whose stack reaches 0 is removed from its
        // slot, but it has still halved this last hit.
        damage /= 2;
        if (armour.DamageStack(damage).stackSize == 0) Inventory().SetInventory(slot, {});
    }
    return NetworkedEntityLiving::AttackEntityFrom(damageSource, damage);
}

void NetworkedEntityHumanoid::OnDeath(const DamageEvent& damageSource) {
    if (GameMode->IsEnableDropAfterDeath()) DropInventory();
    NetworkedEntityLiving::OnDeath(damageSource);
}

void NetworkedEntityHumanoid::DropInventory() {
    for (int slot = 0; slot < Inventory().GetInventoryLength(); ++slot) {
        const ItemUniversalData stack = Inventory().GetInventoryAt(slot);
        // Empty slots, stacks without a known item and items that the mode holds back are passed
        // over.
        if (stack.stackSize > 0 && stack.GetItem() && GameMode->DropsOnDeath(stack.itemID))
            SpawnDroppedItem(*WorldObj, DropPointNear(GetPos(), GetEffectiveSide()), stack);
    }
}

void NetworkedEntityHumanoid::SpawnTeamTag(const EntityUniversalData& entityData) {
    // The server returns before the flag is touched. On a client the first call sets it whatever
    // follows, so repeated calls start no second routine.
    if (IsServer() || std::exchange(isTeamTagSpawned, true)) return;
    if (!GameManager::GetInstance()->localUser) return Log::Info("local user is null");
    if (!GameMode) return Log::Info("gamemode is null");
    StartRoutine(ShowTeamTag(entityData.teamID));
}

Routine NetworkedEntityHumanoid::ShowTeamTag(std::uint8_t teamID) {
    // Waits a second before the first look and between further ones, until the local user has a
    // team.
    do {
        co_await WaitForSeconds(1);
    } while (!GameMode->GetMatchStats().GetTeamLocalUser());
    // Checked only after the wait, during which the entity may have died. Members of other teams
    // get no tag.
    if (!IsAlive() || GameMode->GetMatchStats().GetTeamLocalUser()->GetTeamID() != teamID) co_return;

    const auto canvas = CanvasWorldSpace::GetInstance();
    if (!canvas)
        Log::Info("worldSpaceUI is null");
    else if (const auto visual = GetRenderer())
        teamTagObject = canvas->SpawnItem(visual->GetCameraRoot(), kTeamTagOffset, "UI/Headbar");
}

void NetworkedEntityHumanoid::SetRiderEntityDelayed(std::uint16_t ridingEntityNetworkID, std::uint8_t seatNum) {
    // A wait still running for an earlier vehicle is stopped first, or it could end later and
    // overwrite this newer seat. A zero in either number means on foot.
    seating.Stop();
    if (ridingEntityNetworkID == 0 || seatNum == 0)
        SetReplicatedSeat({}, 0);
    else
        seating = StartRoutine(AwaitVehicle(ridingEntityNetworkID, seatNum));
}

Routine NetworkedEntityHumanoid::AwaitVehicle(std::uint16_t vehicleID, std::uint8_t seatNum) {
    // Allows up to 19 frames for the vehicle to appear, counting from 1 to below 20. If it is
    // still absent then, the lookup below gives no vehicle and the entity is treated as a walker.
    for (int frame = 1; frame < kMaxFramesUntilVehicle && !WorldObj->GetNetworkedObject(vehicleID); ++frame)
        co_await NextFrame();
    SetReplicatedSeat(WorldObj->GetNetworkedObject(vehicleID).As<NetworkedEntityVehicle>(), seatNum);
}

// Follows what the server decided: unlike `SetRidingEntity`, it neither claims nor frees a seat on
// the vehicle. A seat number that the vehicle does not have is handled like no vehicle at all.
void NetworkedEntityHumanoid::SetReplicatedSeat(Ref<NetworkedEntityVehicle> vehicle, std::uint8_t seatNum) {
    const auto seat = vehicle ? vehicle->GetSeatObjectForSeatID(seatNum) : nullptr;
    // Every full update repeats that a walker rides nothing, which must not disturb its movement.
    if (!seat && !IsRiding()) return;
    // Set before the hook runs, so that `IsRiding` already gives the new answer inside it.
    ridingEntity = seat ? vehicle : nullptr;
    OnSetRiderEntity(seat ? &seat->GetTransform() : nullptr);
}

}  // namespace Torvane
