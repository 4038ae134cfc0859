/*
 * Shows the carried stacks, the equipment and the open container as the latest snapshot has them.
 * All cells are created once during set-up, hidden, and snapshots then only refill, show or hide
 * them. The stacks get their slot indices at set-up and their holder's network ID with each
 * refill, and from these two a drag later builds its request.
 */
#include "game/ui/windows/UIGameInventory.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/ui/windows/Draggable.h"

namespace Torvane {

void UIGameInventory::SlotData::Describe(Fields<SlotData>& fields) {
    fields("gameObjectSlot", &SlotData::gameObjectSlot);
    fields("equipmentSlot", &SlotData::equipmentSlot);
}

void UIGameInventory::Describe(Fields<UIGameInventory>& fields) {
    fields.Inherit<UIScreen>();
    fields("allSlots", &UIGameInventory::allSlots);
    fields("genericList", &UIGameInventory::genericList);
    fields("vicinityList", &UIGameInventory::vicinityList);
    fields("genericItemPrefab", &UIGameInventory::genericItemPrefab);
}

void UIGameInventory::SetUp() {
    for (const SlotData& slot : allSlots) {
        const auto& stack = equipment.emplace_back(slot.gameObjectSlot->GetComponentInChildren<Draggable>());
        // The equipment slot's number doubles as the index into the combined inventory, where the
        // snapshot handler looks it up.
        stack->slotStackIndex = static_cast<std::uint8_t>(slot.equipmentSlot);
    }
    Fill(genericItemPool, genericList, false);
    Fill(containerItemPool, vicinityList, true);
}

void UIGameInventory::Fill(StackList& list, Ref<Transform> parent, bool isContainer) const {
    for (std::size_t slot = 0; slot < kListSlots; ++slot) {
        auto& [cell, stack] = list.entries[slot];
        cell = Instantiate(genericItemPrefab, parent);
        cell->SetName(fmt::format("{} {}", isContainer ? "Stored" : "Carried", slot));
        stack = cell->GetComponentInChildren<Draggable>();
        stack->slotStackIndex = static_cast<std::uint8_t>(slot);
        stack->isInContainer = isContainer;
        // Hidden until Show finds a stack for it.
        cell->SetActive(false);
    }
}

void UIGameInventory::Start() {
    // Without a game mode nothing is subscribed, and the list cells stay hidden.
    if (const Ref<GameModeBase> mode = FindGameMode(GetGameObject())) {
        mode->OnSnapshotSpectatorEntity.Subscribe(*this, &UIGameInventory::OnSnapshotSpectatorEntityUpdate);
    }
}

void UIGameInventory::StackList::Show(std::size_t slot, const ItemUniversalData& stack, std::uint16_t holder) {
    const Entry& entry = entries[slot];
    entry.cell->SetActive(!stack.IsNull());
    entry.stack->SetItemStack(stack);
    // Set outside SetItemStack, which returns early for an equal stack: the same item may now
    // belong to another holder.
    entry.stack->networkID = holder;
}

void UIGameInventory::OnSnapshotSpectatorEntityUpdate(const SnapshotSpectatorEntity& spectator,
                                                      std::span<const ItemUniversalData> combinedInventory,
                                                      Ref<NetworkedEntity> localPlayer) {
    // A hidden window skips the work and catches up with the first snapshot after it is shown.
    if (!IsActiveAndEnabled() || spectator.IsNull()) return;
    const std::uint16_t holder = localPlayer ? localPlayer->networkID : 0;
    // The smaller of the two sizes keeps the index inside both the inventory and the pool.
    for (std::size_t slot = 0; slot < std::min(combinedInventory.size(), kListSlots); ++slot) {
        genericItemPool.Show(slot, combinedInventory[slot], holder);
    }
    for (const Ref<Draggable>& stack : equipment) {
        // An equipment slot that the snapshot does not reach is left as it is.
        if (stack->slotStackIndex >= combinedInventory.size()) continue;
        stack->SetItemStack(combinedInventory[stack->slotStackIndex]);
        stack->networkID = holder;
    }
    const auto player = localPlayer.As<NetworkedEntityPlayer>();
    ShowContainer(player ? player->GetEntityContainerInventory() : nullptr);
}

void UIGameInventory::ShowContainer(Ref<NetworkedEntityContainer> container) {
    // Show indexes the pool without a check, so the container must have exactly as many slots as
    // there are cells.
    static_assert(NetworkedEntityContainer::SIZE == kListSlots);
    for (int slot = 0; slot < NetworkedEntityContainer::SIZE; ++slot) {
        if (container) {
            containerItemPool.Show(slot, container->GetInventoryAt(slot), container->networkID);
        } else {
            // Passing an empty stack to each cell clears what the last container showed.
            containerItemPool.Show(slot, {}, 0);
        }
    }
}

}  // namespace Torvane
