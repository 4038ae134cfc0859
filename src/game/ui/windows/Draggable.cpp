/*
 * Draws an item stack and turns the end of a drag into a request to the server. A drag lifts the
 * element out of its cell and hangs it under the canvas, then moves and tints it with the pointer.
 * On release it first goes back to its cell, and what lay under the pointer then selects a drop, a
 * store or a move. A set parentTransform marks a drag in progress.
 */
#include "game/ui/windows/Draggable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/item/Item.h"
#include "game/network/requests/InventoryAction.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/Widgets.h"
#include "game/ui/input/InputListener.h"

namespace Torvane {
namespace {

// Stands in a request for the player's own slots, in place of an entity's network ID.
constexpr std::uint16_t kOwnInventory = 0;
constexpr Color kDropTint{1, 0, 0, 1};

// With no input listener the request is discarded.
void Send(const InventoryAction& action) {
    if (const auto listener = InputListener::GetInstance()) listener->AddInventoryAction(action);
}

}  // namespace

void Draggable::Describe(Fields<Draggable>& fields) {
    fields("textName", &Draggable::textName);
    fields("textCount", &Draggable::textCount);
}

// Serves both the tint during the drag and the choice on release, so the colour foretells the
// drop.
bool Draggable::CheckIsDrop(const Engine::PointerEvent& event) {
    return !event.over || event.over->Name() == "Background";
}

void Draggable::Awake() {
    image = GetComponent<Engine::Image>();
    imageDamage = Bind<Engine::RectTransform>(GetGameObject(), "Damage");
    // Read before the first Redraw, which may shorten the bar; read later, a shortened width would
    // pass for the full one.
    imageDamageWidth = imageDamage->width.value_or(0);
    Redraw();
}

void Draggable::SetItemStack(const ItemUniversalData& stack) {
    if (stack == itemStack) return;
    itemStack = stack;
    Redraw();
}

void Draggable::Redraw() {
    const Item* item = itemStack.IsNull() ? nullptr : itemStack.GetItem();
    // A stack shows either its wear bar or its count, never both.
    const bool wears = item && itemStack.IsStackDamageable();
    image->SetEnabled(item != nullptr);
    image->SetSprite(item ? item->icon : nullptr);
    if (textName) textName->SetLiteral(item ? item->itemDisplayName : "");
    textCount->SetLiteral(std::to_string(itemStack.stackSize));
    textCount->GetGameObject().SetActive(item && !wears);
    imageDamage->GetGameObject().Parent()->SetActive(wears);
    // The bar shrinks as damage grows: a full width of 40 with damage 25 of 100 gives 30. The cast
    // keeps the division from being one of integers.
    if (wears)
        imageDamage->width = Lerp(imageDamageWidth, 0, static_cast<float>(itemStack.damage) / itemStack.GetMaxDamage());
}

bool Draggable::OnBeginDrag(const Engine::PointerEvent&) {
    // A second start would record the canvas as the parent to return to.
    if (parentTransform) return false;
    Engine::RectTransform& rect = GetRect();
    // Fixes the present size and place, so that the element does not jump when its parent changes.
    // Offsets are in unscaled units: at a scale factor of 2, a screen position of 300 becomes 150.
    rect.anchor = {{Engine::Align::Start, Engine::Align::Start}};
    rect.width = rect.Size().x;
    rect.height = rect.Size().y;
    rect.offset = rect.ScreenArea().min / rect.ScaleFactor();
    // Otherwise the dragged image would lie under the pointer itself and hide the target.
    image->catchesPointer = false;
    parentTransform = GetGameObject().Parent();
    GetGameObject().SetParent(GetComponentInParent<Engine::Canvas>()->GetGameObject());
    return true;
}

void Draggable::OnDrag(const Engine::PointerEvent& event) {
    GetRect().offset += event.delta / GetRect().ScaleFactor();
    image->SetColor(CheckIsDrop(event) ? kDropTint : Engine::kWhite);
}

void Draggable::OnCancelDrag() {
    Engine::RectTransform& rect = GetRect();
    rect.anchor = {};
    // Clears the fixed size again, undoing what the start of the drag set.
    rect.width = rect.height = std::nullopt;
    rect.offset = {};
    image->catchesPointer = true;
    image->SetColor(Engine::kWhite);
    // The exchange also empties parentTransform, which lets the next drag begin.
    GetGameObject().SetParent(std::exchange(parentTransform, {}));
}

void Draggable::OnEndDrag(const Engine::PointerEvent& event) {
    // Looked up while this one is still away, so that its own cell counts as no target.
    const Ref<Slot> slot = event.over ? event.over->GetComponentInParent<Slot>() : nullptr;
    const Ref<Draggable> target = slot ? slot->GetComponentInChildren<Draggable>() : nullptr;
    OnCancelDrag();
    if (itemStack.IsNull()) return;
    // Has to be the first test: it catches a null event.over, which the following branches
    // dereference.
    if (CheckIsDrop(event)) {
        RequestDrop();
    } else if (event.over->Name() == "Vicinity Items List") {
        RequestStore();
    } else if (event.over->Name() == "General Items List") {
        Log::Info("toNetworkID: {}", kOwnInventory);
        RequestMove(networkID, kOwnInventory, InventoryAction::kFirstEmptySlot);
    } else if (target) {
        RequestMove(networkID, kOwnInventory, target->slotStackIndex);
    }
}

void Draggable::RequestMove(std::uint16_t fromNetworkID, std::uint16_t toNetworkID, std::uint8_t toSlotIndex) const {
    Send({.fromNetworkID = fromNetworkID,
          .fromSlotIndex = slotStackIndex,
          .toNetworkID = toNetworkID,
          .toSlotIndex = toSlotIndex});
}

void Draggable::RequestStore() {
    // The request takes from the player's own slots, so a stack that is stored already must not make one.
    if (isInContainer) return;
    // Without a player or an open container the request names the holder of this stack.
    std::uint16_t toNetworkID = networkID;
    if (const auto player = GameManager::GetInstance()->ThePlayer) {
        if (const auto container = player->GetEntityContainerInventory()) {
            toNetworkID = container->networkID;
            Log::Info("Found container with networkID: {}", toNetworkID);
        } else {
            Log::Warning("Container is null.");
        }
    }
    Log::Info("toNetworkID: {}", toNetworkID);
    RequestMove(kOwnInventory, toNetworkID, InventoryAction::kFirstEmptySlot);
}

void Draggable::RequestDrop() {
    const std::uint8_t all = itemStack.stackSize;
    // Holder and slot are copied now, because the player may answer the menu after a snapshot has
    // changed this element.
    const auto drop = [holder = networkID, slot = slotStackIndex](std::uint8_t count) {
        Send({.isDrop = true, .fromNetworkID = holder, .fromSlotIndex = slot, .count = count});
    };
    // A single item, or one that does not stack, is dropped without asking. For a stack of 5 the
    // menu offers all 5 or a slider.
    if (!itemStack.IsStackable() || all < 2) return drop(all);
    const auto askAmount = [this, all, drop] {
        NotificationHandler::GetInstance()->SpawnConfirmSlider(*this, "Drop", all, drop);
    };
    NotificationHandler::GetInstance()->SpawnContext(*this,
                                                     {{"Drop all", [all, drop] { drop(all); }}, {"Drop", askAmount}});
}

// Only accepts the drop; the request itself is made in OnEndDrag.
bool Slot::OnDrop(const Engine::PointerEvent& event) {
    Log::Info("{}", event.dragged->Name());
    return true;
}

}  // namespace Torvane
