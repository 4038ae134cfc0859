/*
 * Runs one gesture from Press through Move to Release or Cancel, then resets itself. A press, a
 * drag, a drop and a turn of the wheel are each offered from an object upwards until an element
 * accepts. The element that took the press and the one that took the drag may differ, and a
 * gesture that became a drag ends without a click.
 */
#include "engine/ui/Pointer.h"

namespace Torvane::Engine {
namespace {

constexpr float kDragThreshold = 8;  ///< Pixels; a shorter move is a shaky click.

/// The first element, from `object` upwards, for which `handle` is true.
template <class Handle>
Ref<Element> Bubble(Ref<GameObject> object, Handle handle) {
    for (; object; object = object->Parent()) {
        for (const Ref<Element>& element : object->GetComponents<Element>()) {
            bool handled = false;
            if (element->IsActiveAndEnabled()) Guarded(*element, [&] { handled = handle(*element); });
            if (handled) return element;
        }
    }
    return {};
}

template <class Call>
void Send(const Ref<Element>& element, Call call) {
    // Asks only whether the element is doomed, so one that has been hidden still hears of the end
    // of its press or drag.
    if (element && !element->IsDoomed()) Guarded(*element, [&] { call(*element); });
}

}  // namespace

void Pointer::Press(Vector2 position, Ref<GameObject> over) {
    Cancel();
    down = true;
    event = {position, {}, over, {}};
    pressPosition = position;
    pressObject = over;
    pressed = Bubble(over, [this](Element& element) { return element.OnPointerDown(event); });
}

void Pointer::Move(Vector2 position, Ref<GameObject> over) {
    event.over = std::move(over);
    if (!down || position == event.position) return;
    // event.position stays at the press until a drag starts, so the first delta covers the whole
    // way: moves to 5 and then 9 pixels from the press give a first delta of 9.
    if (!dragging && Distance(position, pressPosition) >= kDragThreshold) BeginDrag();
    if (!dragging) return;
    event.delta = position - std::exchange(event.position, position);
    Send(dragged, [this](Element& element) { element.OnDrag(event); });
}

void Pointer::BeginDrag() {
    // Emptying pressObject allows one attempt per press. If no element takes the drag, the release
    // can still be a click.
    dragged = Bubble(std::exchange(pressObject, {}), [this](Element& element) { return element.OnBeginDrag(event); });
    if (!dragged) return;
    dragging = true;
    event.dragged = dragged->GetGameObject();
    // A list that scrolls under the finger lets go of the button on which the finger came down.
    if (pressed && &pressed->GetGameObject() != &dragged->GetGameObject()) EndPress();
}

void Pointer::EndPress() {
    // Cleared before the call, so that a handler which cancels the gesture does not cause a second
    // OnPointerUp.
    Send(std::exchange(pressed, {}), [this](Element& element) { element.OnPointerUp(event); });
}

void Pointer::Release(Vector2 position, Ref<GameObject> over) {
    Move(position, over);
    const Ref<Element> clicked = pressed;
    EndPress();
    if (dragging) {
        Bubble(over, [this](Element& element) { return element.OnDrop(event); });
        Send(dragged, [this](Element& element) { element.OnEndDrag(event); });
    } else if (clicked && over && over->IsChildOf(clicked->GetGameObject())) {
        Send(clicked, [](Element& element) { element.OnClick(); });
    }
    *this = {};
}

void Pointer::Cancel() {
    EndPress();
    Send(dragged, [](Element& element) { element.OnCancelDrag(); });
    *this = {};
}

void Pointer::Scroll(float notches, Ref<GameObject> over) {
    Bubble(std::move(over), [notches](Element& element) { return element.OnScroll(notches); });
}

}  // namespace Torvane::Engine
