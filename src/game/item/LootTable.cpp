/*
 * Rolls random loot and builds the stacks for it. Each source has its own chain of chances, which
 * ends in a pick from an id table or a fixed item. Guns pass through `CreateWeapon`, which loads
 * them and applies the skin chosen by the account of whoever earned them. The spawn functions only
 * place a box in the world and do not fill it.
 */
#include "game/item/LootTable.h"

#include <span>

#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/item/ItemIds.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/World.h"
#include "game/online/User.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kCivilItems[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 31, 32, 13, 41, 92};
constexpr std::uint8_t kMilitaryWeapons[] = {6, 90, 11, 52, 50, 57, 51, 10, 55, 54, 53};
constexpr std::uint8_t kCivilWeapons[] = {55, 54, 53};
constexpr std::uint8_t kZombieItems[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 31, 32};
constexpr std::uint8_t kZombieExtras[] = {33, 35};
constexpr std::uint8_t kAirDropGuns[] = {56, 8};

constexpr std::uint8_t kAirDropBandages = 3;
constexpr std::uint8_t kLootBoxHealth = 10;

bool Chance(double probability) { return Random::Value() < probability; }

std::uint8_t Pick(std::span<const std::uint8_t> ids) {
    // The upper bound is exclusive, so the size itself is never drawn. The table must not be
    // empty.
    return ids[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ids.size())))];
}

ItemUniversalData One(std::uint8_t itemID) { return ItemUniversalData::Create(itemID, 1, 0); }

/// A stack of the size in which the item is found.
ItemUniversalData Found(std::uint8_t itemID) {
    // The one-piece stack serves only to look up the definition, which holds the real count.
    const Item* item = One(itemID).GetItem();
    return item ? ItemUniversalData::Create(itemID, item->spawnCount, 0) : ItemUniversalData{};
}

ItemUniversalData RollCivil(const NetworkedEntity* entity) {
    // Gives a civil item in 70% of rolls, a weapon in 7.5% (0.3 × 0.25) and a bandage in 22.5%.
    // The civil table also contains the bandage, so its real share is a little higher.
    if (Chance(0.7)) return One(Pick(kCivilItems));
    return Chance(0.25) ? LootTable::CreateWeapon(Pick(kCivilWeapons), entity) : One(ItemIds::kBandage);
}

ItemUniversalData RollBattleRoyale(const NetworkedEntity* entity) {
    // Gives a weapon in 60% of rolls, a bandage in 32% (0.4 × 0.8), and a helmet or a vest in 4%
    // each.
    if (Chance(0.6)) return LootTable::CreateWeapon(Pick(kMilitaryWeapons), entity);
    if (Chance(0.8)) return One(ItemIds::kBandage);
    return One(Chance(0.5) ? ItemIds::kHelmet : ItemIds::kVest);
}

}  // namespace

ItemUniversalData LootTable::GetForEntityLoot(const NetworkedEntity* entity, LootType lootType) {
    switch (lootType) {
        case LootType::CIVIL: return RollCivil(entity);
        // The other 80% use the battle royale roll, so a weapon comes up in 48% of military rolls
        // (0.8 × 0.6).
        case LootType::MILITARY: return Chance(0.2) ? One(Pick(kCivilItems)) : RollBattleRoyale(entity);
        case LootType::BATTLE_ROYALE: return RollBattleRoyale(entity);
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

ItemUniversalData LootTable::CreateWeapon(std::uint8_t itemID, const NetworkedEntity* entity) {
    ItemUniversalData weapon = One(itemID);
    const Item* item = weapon.GetItem();
    if (!item) return {};
    weapon.SetStackSize(item->maxStackCount)
        .SetEnumType(EnumGunAnimType::RELOADED)
        .SetEnumType(EnumGunAnimType::CHARGED);
    // The weapon table also holds ids outside the gun ranges, such as `kCharge`. A definition that
    // is not an `ItemGun` keeps 0 loaded bullets.
    if (const auto* gun = dynamic_cast<const ItemGun*>(item)) weapon.loadedBullets = gun->magSize;
    weapon.skinID = ChosenSkin(*item, entity);
    return weapon;
}

std::uint16_t LootTable::ChosenSkin(const Item& item, const NetworkedEntity* entity) {
    // `dynamic_cast` turns a null pointer into null, so a missing entity ends up with skin 0 like
    // one without an account.
    const auto* humanoid = dynamic_cast<const NetworkedEntityHumanoid*>(entity);
    const User* user = humanoid ? humanoid->GetUser() : nullptr;
    return user ? user->GetSkinIDForCategory(item.itemCatergory) : 0;
}

ItemUniversalData LootTable::CreateAmmoFor(const ItemUniversalData& weapon) {
    const auto* gun = weapon.GetItemAs<ItemGun>();
    return gun && gun->itemAmmo ? Found(gun->itemAmmo->itemID) : ItemUniversalData{};
}

ItemUniversalData LootTable::GetZombieLoot() {
    // Nothing drops in 30% of rolls. The rest splits into 21% zombie items (0.7 × 0.3), 19.6%
    // bandages (0.49 × 0.4) and 29.4% extras.
    if (!Chance(0.7)) return {};
    if (!Chance(0.7)) return Found(Pick(kZombieItems));
    return Chance(0.4) ? One(ItemIds::kBandage) : Found(Pick(kZombieExtras));
}

ItemUniversalData LootTable::GetAnimalLoot(int sizeStackMax) {
    // The upper bound is exclusive: 5 gives 1 to 4 pieces. Capping it at 256 keeps the count
    // within a byte, so 300 gives 1 to 255.
    const int count = sizeStackMax < 2 ? 1 : Random::Range(1, std::min(sizeStackMax, UINT8_MAX + 1));
    return ItemUniversalData::Create(ItemIds::kRawMeat, static_cast<std::uint8_t>(count), 0);
}

std::array<ItemUniversalData, 5> LootTable::GetAirDropLoot(const NetworkedEntity* entity) {
    // The gun is rolled first because the ammunition has to match it.
    const ItemUniversalData gun = CreateWeapon(Pick(kAirDropGuns), entity);
    return {gun, CreateAmmoFor(gun), One(ItemIds::kVest), One(ItemIds::kHelmet),
            ItemUniversalData::Create(ItemIds::kBandage, kAirDropBandages, 0)};
}

Ref<NetworkedEntityItemLootBox> LootTable::SpawnLootBox(World& world, Vector3 position) {
    return world.GetGameMode()
        ->SpawnEntity(EntityID::kLootBox, position, {}, kLootBoxHealth)
        .As<NetworkedEntityItemLootBox>();
}

Routine LootTable::SpawnLootBoxWithDelay(Ref<World> world, Vector3 position, float delay) {
    // The parameters are taken by value, so they live on in the coroutine while it waits. The
    // world is tested only afterwards, as it may be gone by then.
    co_await WaitForSeconds(delay);
    if (world) SpawnLootBox(*world, position);
}

}  // namespace Torvane
