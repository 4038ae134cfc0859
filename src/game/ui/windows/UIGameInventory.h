#pragma once

#include "game/item/EquipmentSlot.h"
#include "game/ui/UIScreen.h"

namespace Torvane {

class Draggable;
class NetworkedEntity;
class NetworkedEntityContainer;
struct ItemUniversalData;
struct SnapshotSpectatorEntity;

/// The followed entity's stacks, and those of the container at which the player stands. It is redrawn from snapshots
/// while it is shown, and closing only hides it.
class UIGameInventory final : public UIPointerWindow {
public:
    struct SlotData {
        static void Describe(Fields<SlotData>& fields);

        Ref<GameObject> gameObjectSlot;
        EquipmentSlot equipmentSlot{};
    };

    static void Describe(Fields<UIGameInventory>& fields);

    void Start() override;
    void OnClickClose() override { GetGameObject().SetActive(false); }
    /// `combinedInventory` is in index order: the general slots, then the equipment.
    void OnSnapshotSpectatorEntityUpdate(const SnapshotSpectatorEntity& spectator,
                                         std::span<const ItemUniversalData> combinedInventory,
                                         Ref<NetworkedEntity> localPlayer);

private:
    static constexpr std::size_t kListSlots = 16;

    /// A list with an entry for each slot that holds something.
    struct StackList {
        struct Entry {
            Ref<GameObject> cell;
            Ref<Draggable> stack;
        };

        void Show(std::size_t slot, const ItemUniversalData& stack, std::uint16_t holder);

        std::array<Entry, kListSlots> entries;
    };

    void SetUp() override;
    void Fill(StackList& list, Ref<Transform> parent, bool isContainer) const;
    void ShowContainer(Ref<NetworkedEntityContainer> container);

    std::vector<SlotData> allSlots;
    Ref<Transform> genericList, vicinityList;
    Asset<Template> genericItemPrefab;

    StackList genericItemPool, containerItemPool;
    std::vector<Ref<Draggable>> equipment;
};

}  // namespace Torvane
