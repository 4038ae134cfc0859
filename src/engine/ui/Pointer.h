#pragma once

#include "engine/ui/Element.h"

namespace Torvane::Engine {

/// Turns the presses and moves of the mouse or of one finger into the events of Element.
class Pointer {
public:
    /// `over` is the frontmost object at `position` that catches the pointer, if any.
    void Press(Vector2 position, Ref<GameObject> over);
    void Move(Vector2 position, Ref<GameObject> over);
    void Release(Vector2 position, Ref<GameObject> over);
    /// Ends the gesture without a click or a drop.
    void Cancel();
    static void Scroll(float notches, Ref<GameObject> over);

    bool IsDown() const { return down; }
    bool IsPressing(const Element& element) const { return pressed == &element; }
    /// What it drags has been hidden or destroyed.
    bool HasLostDrag() const { return dragging && !(dragged && dragged->IsActiveAndEnabled()); }

private:
    void BeginDrag();
    void EndPress();

    PointerEvent event;
    Vector2 pressPosition{};
    Ref<GameObject> pressObject;
    Ref<Element> pressed;
    Ref<Element> dragged;
    bool down = false;
    bool dragging = false;
};

}  // namespace Torvane::Engine
