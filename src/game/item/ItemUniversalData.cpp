/*
 * Connects the plain stack record to its item definition and to its byte layout. Limits, actions
 * and updates go through `GetItem`, with a neutral fallback when there is no definition.
 * `Serialize` and `Deserialize` mirror each other field by field, so a change to one needs the
 * same change in the other.
 */
#include "game/item/ItemUniversalData.h"

#include <fmt/core.h>
#include <algorithm>
#include <limits>

#include "engine/base/ByteStream.h"
#include "game/core/app/GameManager.h"
#include "game/item/Item.h"

namespace Torvane {

const Item* ItemUniversalData::GetItem() const {
    return IsNull() ? nullptr : GameManager::GetInstance()->GetItemByID(itemID);
}

std::uint8_t ItemUniversalData::GetMaxStackSize() const {
    const Item* item = GetItem();
    // The fallback of 1 keeps a stack without a definition from being stackable.
    return item ? item->maxStackCount : 1;
}

std::uint8_t ItemUniversalData::GetMaxDamage() const {
    const Item* item = GetItem();
    return item ? item->maxStackDamage : 0;
}

ItemUniversalData& ItemUniversalData::DamageStack(std::uint8_t amount) {
    const std::uint8_t limit = GetMaxDamage();
    if (limit == 0) return *this;
    // The sum is made as an int and capped, since 250 plus 10 would wrap to 4 in a byte and make a
    // worn item look almost new.
    damage = static_cast<std::uint8_t>(std::min<int>(damage + amount, std::numeric_limits<std::uint8_t>::max()));
    // Wear equal to the limit survives: at a limit of 100, 95 plus 5 stays, while 95 plus 6 uses
    // up the whole stack.
    if (damage > limit) stackSize = damage = 0;
    return *this;
}

ItemUniversalData ItemUniversalData::OnItemAction(NetworkedEntity& entity, const InputFrameBase& inputFrame) const {
    const Item* item = GetItem();
    return item ? item->OnItemAction(*this, entity, inputFrame) : *this;
}

ItemUniversalData ItemUniversalData::OnItemUpdate(NetworkedEntity& entity) const {
    const Item* item = GetItem();
    return item ? item->OnUpdate(*this, entity) : *this;
}

void ItemUniversalData::Serialize(ByteWriter& writer) const {
    writer.WriteU8(itemID);
    if (IsNull()) return;
    writer.WriteU8(stackSize);
    writer.WriteU8(damage);
    // The reader makes the same test on the id it has just read, so changing the ranges in `IsGun`
    // changes the layout of packets and save files.
    if (!IsGun()) return;
    writer.WriteU8(loadedBullets);
    writer.WriteU8(scopeID);
    writer.WriteU16(skinID);
    writer.WriteU8(enumGunAnimType);
}

ItemUniversalData& ItemUniversalData::Deserialize(ByteReader& reader) {
    itemID = reader.ReadU8();
    // An early return leaves the fields that were not read at their earlier values.
    if (IsNull()) return *this;
    stackSize = reader.ReadU8();
    damage = reader.ReadU8();
    if (!IsGun()) return *this;
    loadedBullets = reader.ReadU8();
    scopeID = reader.ReadU8();
    skinID = reader.ReadU16();
    enumGunAnimType = reader.ReadU8();
    return *this;
}

bool ItemUniversalData::operator==(const ItemUniversalData& other) const {
    return itemID == other.itemID && stackSize == other.stackSize && damage == other.damage &&
           isFullUpdate == other.isFullUpdate && loadedBullets == other.loadedBullets && scopeID == other.scopeID &&
           skinID == other.skinID && enumGunAnimType == other.enumGunAnimType;
}

std::string ItemUniversalData::ToString() const {
    return fmt::format(
        "NetworkID: {}, ItemID: {}, StackSize: {}, Damage: {}, IsFullUpdate: {}, "
        "LoadedBullets: {}, ScopeID: {}, SkinID: {}, enumGunAnimType: {}",
        networkID, itemID, stackSize, damage, isFullUpdate ? "True" : "False", loadedBullets, scopeID, skinID,
        enumGunAnimType);
}

}  // namespace Torvane
