#pragma once

#include <array>
#include <cstdint>

#include "game/core/Prelude.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane {

class NetworkedEntityItemLootBox;
class World;

enum class LootType : std::uint8_t { CIVIL = 2, MILITARY = 4, BATTLE_ROYALE = 8 };

/// The server's rolls for what boxes, crates and the dead leave behind. `entity` is whoever earned the loot, and may
/// be null; a humanoid gets its weapons in the skins that its account has chosen.
namespace LootTable {

ItemUniversalData GetForEntityLoot(const NetworkedEntity* entity, LootType lootType);
/// Loaded and ready to fire; empty for an unknown id.
ItemUniversalData CreateWeapon(std::uint8_t itemID, const NetworkedEntity* entity);
/// The skin that the entity's account has chosen for the item; 0 for none.
std::uint16_t ChosenSkin(const Item& item, const NetworkedEntity* entity);
/// The stack of rounds that is found beside a gun; empty for anything else.
ItemUniversalData CreateAmmoFor(const ItemUniversalData& weapon);
/// May be empty.
ItemUniversalData GetZombieLoot();
/// At least one piece of raw meat, and fewer than `sizeStackMax` where that leaves a choice.
ItemUniversalData GetAnimalLoot(int sizeStackMax);
/// A rare gun, its ammunition, a vest, a helmet and bandages.
std::array<ItemUniversalData, 5> GetAirDropLoot(const NetworkedEntity* entity);

Ref<NetworkedEntityItemLootBox> SpawnLootBox(World& world, Vector3 position);
Routine SpawnLootBoxWithDelay(Ref<World> world, Vector3 position, float delay);

}  // namespace LootTable

}  // namespace Torvane
