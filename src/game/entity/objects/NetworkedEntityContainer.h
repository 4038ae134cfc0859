#pragma once

#include <array>

#include "game/entity/ISaveable.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/item/IInventory.h"

namespace Torvane {

/// A storage chest. A player has access to it while standing in its trigger.
class NetworkedEntityContainer final : public NetworkedEntityLiving, public IInventory, public ISaveable {
public:
    static constexpr int SIZE = 16;

    void Update() override;
    /// Both sides note at which container a player stands: the client to show it, the server to allow requests.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void UpsertDataUniversal(const EntityDataContainer& entityDataHolder) override;
    EntityDataContainer& GetDataHolder() override;
    /// Spills the contents.
    void OnDeath(const DamageEvent& damageSource) override;

    void SetInventory(int slotIndex, const ItemUniversalData& stack) override;
    void ClearInventory() override;
    ItemUniversalData& GetInventoryAt(int slotIndex) override;
    int GetInventoryLength() const override { return SIZE; }
    std::uint8_t GetTotalItemCount(std::uint8_t itemID) const override;
    std::uint8_t RemoveItems(std::uint8_t itemID, std::uint8_t count) override;
    std::uint8_t AddStackToInventory(ItemUniversalData stack) override;
    bool HasFreeSlot() const override;

    bool CanSave() const override { return IsAlive(); }
    /// The position as three half floats, a count and that many stacks.
    void Load(Engine::ByteReader& reader) override;
    void Save(Engine::ByteWriter& writer) override;

private:
    using Slots = std::array<ItemUniversalData, SIZE>;

    void PublishChanges();
    void ReceiveSlots(const std::vector<ItemUniversalData>& stacks);

    Slots inventory{};
    /// Some slot may have changed since the last server frame. Handing out a slot counts, as the caller may edit it.
    bool isDirty = false;
    /// Server: the contents changed, but could not go out with the last snapshot.
    bool isInventoryHeldBack = false;
};

}  // namespace Torvane
