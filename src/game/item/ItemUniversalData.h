#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Cast.h"

namespace Torvane::Engine {
class ByteReader;
class ByteWriter;
}  // namespace Torvane::Engine

namespace Torvane {

class Item;
class NetworkedEntity;
struct InputFrameBase;

/// Bit flags of `ItemUniversalData::enumGunAnimType`.
enum class EnumGunAnimType : std::uint8_t {
    NONE = 0,
    REALOADING = 1,
    CHARGING = 2,
    RELOADED = 4,  ///< A reload has completed since the magazine last ran dry.
    CHARGED = 8,   ///< A bolt-action gun or a shotgun has a round in its chamber.
};

/// A stack of items, wherever it lies: in a slot, a hand, the world, a snapshot or a save file.
///
/// A plain value. The `Set...` operations change the record they are called on and return it, so they chain.
/// An id without a definition behaves as an item that neither stacks, wears nor acts.
struct ItemUniversalData {
    std::uint8_t mutex = 0;       ///< In a snapshot's inventory list: 1 for a general slot, 0 for equipment. Not sent.
    std::uint16_t networkID = 0;  ///< In a snapshot's inventory list: the holder. Not sent.
    std::uint8_t itemID = 0;      ///< 0 is the empty stack.
    std::uint8_t stackSize = 0;
    std::uint8_t damage = 0;  ///< Accumulated wear.
    bool isFullUpdate = false;
    std::uint8_t loadedBullets = 0;
    std::uint8_t scopeID = 0;
    std::uint16_t skinID = 0;
    std::uint8_t enumGunAnimType = 0;

    /// A copy that belongs to no snapshot list.
    static constexpr ItemUniversalData Create(ItemUniversalData other) { return other.SetMutex(0).SetNetworkID(0); }
    static constexpr ItemUniversalData Create(std::uint8_t itemID, std::uint8_t stackSize, std::uint8_t damage) {
        return {.itemID = itemID, .stackSize = stackSize, .damage = damage};
    }

    constexpr bool IsNull() const { return itemID == 0; }
    /// Whether the id lies in the ranges reserved for weapons, whose stacks carry the gun fields.
    constexpr bool IsGun() const { return (itemID >= 6 && itemID <= 11) || (itemID >= 50 && itemID <= 80); }

    /// The definition; null for the empty stack and for an unknown id.
    const Item* GetItem() const;
    /// The definition if it is of the given kind, else null.
    template <class Kind>
    const Kind* GetItemAs() const {
        return Engine::FastCast<const Kind>(GetItem());
    }

    std::uint8_t GetMaxStackSize() const;
    std::uint8_t GetMaxDamage() const;
    bool IsStackDamageable() const { return GetMaxDamage() != 0; }
    bool IsStackDamaged() const { return damage != 0 && IsStackDamageable(); }
    bool IsStackable() const { return GetMaxStackSize() >= 2 && !IsStackDamaged(); }
    constexpr std::uint8_t GetStackDamage() const { return damage; }
    constexpr bool GetEnumType(EnumGunAnimType flag) const { return (enumGunAnimType & Bits(flag)) == Bits(flag); }

    constexpr ItemUniversalData& SetNetworkID(std::uint16_t id) { return Assign(networkID, id); }
    constexpr ItemUniversalData& SetMutex(std::uint8_t marker) { return Assign(mutex, marker); }
    constexpr ItemUniversalData& SetItemID(std::uint8_t id) { return Assign(itemID, id); }
    constexpr ItemUniversalData& SetStackSize(std::uint8_t count) { return Assign(stackSize, count); }
    constexpr ItemUniversalData& SetBullets(std::uint8_t rounds) { return Assign(loadedBullets, rounds); }
    constexpr ItemUniversalData& SetScope(std::uint8_t id) { return Assign(scopeID, id); }
    constexpr ItemUniversalData& SetSkin(std::uint16_t id) { return Assign(skinID, id); }
    constexpr ItemUniversalData& SetEnumType(EnumGunAnimType flag) {
        return Assign(enumGunAnimType, static_cast<std::uint8_t>(enumGunAnimType | Bits(flag)));
    }
    constexpr ItemUniversalData& UnsetEnumType(EnumGunAnimType flag) {
        return Assign(enumGunAnimType, static_cast<std::uint8_t>(enumGunAnimType & ~Bits(flag)));
    }
    /// Adds wear. A stack worn past its limit keeps its id with a count of 0, which its holder then sweeps away.
    ItemUniversalData& DamageStack(std::uint8_t amount);

    /// Runs the definition's logic. The caller stores the result in the slot.
    [[nodiscard]] ItemUniversalData OnItemAction(NetworkedEntity& entity, const InputFrameBase& inputFrame) const;
    [[nodiscard]] ItemUniversalData OnItemUpdate(NetworkedEntity& entity) const;

    /// One layout serves packets and save files: 1 byte when empty, 8 for a gun id, otherwise 3.
    void Serialize(Engine::ByteWriter& writer) const;
    ItemUniversalData& Deserialize(Engine::ByteReader& reader);
    constexpr bool CanSave() const { return true; }
    void Load(Engine::ByteReader& reader) { Deserialize(reader); }
    void Save(Engine::ByteWriter& writer) const { Serialize(writer); }

    /// Compares what the stack holds; `mutex` and `networkID` take no part.
    bool operator==(const ItemUniversalData& other) const;
    std::string ToString() const;

private:
    static constexpr std::uint8_t Bits(EnumGunAnimType flag) { return static_cast<std::uint8_t>(flag); }

    template <class Field>
    constexpr ItemUniversalData& Assign(Field& field, Field value) {
        field = value;
        return *this;
    }
};

}  // namespace Torvane
