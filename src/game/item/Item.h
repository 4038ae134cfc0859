#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Asset.h"
#include "game/core/Prelude.h"
#include "game/item/EquipmentSlot.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane::Engine {
class Texture;
}

namespace Torvane {

/// The definition of one kind of item. Definitions are shared and never change: all that varies lies in the stack.
///
/// The two virtual operations run on the server and, as prediction, on the client that owns the holder.
class Item : public Engine::DataAsset {
public:
    static constexpr float kDefaultLength = 0.75f;

    static void Describe(Engine::Fields<Item>& fields);

    /// Answers the frame's action. Called for the stack in the holder's current slot while no timed action runs;
    /// the result goes back into that slot.
    virtual ItemUniversalData OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                           const InputFrameBase& inputFrame) const;
    /// Called every player tick for the stack in the holder's current slot.
    virtual ItemUniversalData OnUpdate(ItemUniversalData stack, NetworkedEntity& entity) const;

    std::uint8_t GetItemID() const { return itemID; }
    const std::string& GetItemName() const { return itemName; }
    const std::string& GetItemCategory() const { return itemCatergory; }
    const std::string& GetItemDisplayName() const { return itemDisplayName; }
    const std::string& GetItemIdleAnimName() const { return itemIdleAnimName.empty() ? itemName : itemIdleAnimName; }
    std::uint8_t GetMaxStackCount() const { return maxStackCount; }
    std::uint8_t GetMaxStackDamage() const { return maxStackDamage; }
    const Asset<Template>& GetItemPreafab() const { return itemPrefab; }
    float GetCollisionLenght() const { return collisionLenght; }
    const Asset<Engine::Texture>& GetIcon() const { return icon; }
    const Asset<Engine::Texture>& GetIconKillChat() const { return iconKillChat; }
    bool IsRenderRotated() const { return isRenderRotated; }
    std::uint8_t GetSpawnCount() const { return spawnCount; }
    int GetPrice() const { return price; }
    float GetWeight() const { return weight; }
    EquipmentSlot GetEquipmentSlot() const { return equipmentSlot; }

    std::uint8_t itemID = 0;
    float weight = 5;  ///< Of one item.
    std::uint8_t maxStackCount = 1;
    std::uint8_t maxStackDamage = 0;  ///< The wear that it survives; 0 for an item that does not wear.
    std::string itemName;
    std::string itemCatergory;  ///< Selects the holder's cosmetic skin.
    std::string itemDisplayName;
    float collisionLenght = kDefaultLength;  ///< A wall nearer than this makes the holder lower the item.
    Asset<Template> itemPrefab;              ///< The model, carrying an `ItemBehaviour`.
    Asset<Engine::Texture> icon;
    Asset<Engine::Texture> iconKillChat;
    bool isRenderRotated = false;  ///< Lies on its side when dropped.
    std::string itemIdleAnimName;
    std::uint8_t spawnCount = 1;  ///< The size of a stack that is spawned as loot.
    int price = 0;
    /// The inventory index that the item takes when it is free. A general index puts it under that number key.
    EquipmentSlot equipmentSlot{};

protected:
    /// The stack in a humanoid's current slot if it is not used up, else null. Finish steps act on this, since it
    /// need not be the stack that started the action.
    static ItemUniversalData* HeldStack(NetworkedEntity& entity);
    /// Server: adds to a living entity's health, up to its maximum. Harm done this way stops short of killing.
    static void ChangeHealth(NetworkedEntity& entity, float amount);
};

}  // namespace Torvane
