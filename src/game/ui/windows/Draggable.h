#pragma once

#include "engine/ui/Element.h"
#include "game/core/Prelude.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// Shows one stack of the inventory window. Dragging it changes nothing here: where it is released decides which
/// request goes to the server, and the answer comes back in a snapshot.
class Draggable final : public Engine::Element {
public:
    static void Describe(Fields<Draggable>& fields);
    /// Whether releasing here drops the stack into the world.
    static bool CheckIsDrop(const Engine::PointerEvent& event);

    void Awake() override;
    void SetItemStack(const ItemUniversalData& stack);
    const ItemUniversalData& GetItemStack() const { return itemStack; }

    bool OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
    void OnCancelDrag() override;

    std::uint8_t slotStackIndex = 0;
    std::uint16_t networkID = 0;  ///< Of the entity that holds the stack.
    bool isInContainer = false;

private:
    void Redraw();
    void RequestDrop();
    void RequestStore();
    void RequestMove(std::uint16_t fromNetworkID, std::uint16_t toNetworkID, std::uint8_t toSlotIndex) const;

    Ref<Engine::Text> textName, textCount;
    Ref<Engine::Image> image;
    Ref<Engine::RectTransform> imageDamage;  ///< The wear bar.
    float imageDamageWidth = 0;              ///< Its width when the stack is unworn.
    ItemUniversalData itemStack;
    Ref<GameObject> parentTransform;  ///< Its parent, while a drag has it hang under the canvas.
};

/// A place in the window that takes a dragged stack.
class Slot final : public Engine::Element {
public:
    bool OnDrop(const Engine::PointerEvent& event) override;
};

}  // namespace Torvane
