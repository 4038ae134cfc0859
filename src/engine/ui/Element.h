#pragma once

#include "engine/ui/RectTransform.h"

namespace Torvane::Engine {

class Painter;

/// What the mouse or one finger is doing, in window pixels.
struct PointerEvent {
    Vector2 position{};
    Vector2 delta{};       ///< Since the previous event of the drag.
    Ref<GameObject> over;  ///< The frontmost object that catches the pointer there; empty over the bare scene.
    Ref<GameObject> dragged;
};

/// A component that takes part in a canvas: it may size and paint its rectangle, and hear the pointer. An object can
/// have several. A pointer event goes to the object under the pointer, then up through its ancestors, until an element
/// answers true.
class Element : public Component {
public:
    /// The order in which the elements of one object paint.
    enum class Depth { Background, Control, Content };

    /// Its object's rectangle, and the part of that inside the padding.
    struct Room {
        Area outer;
        Area inner;
    };

    RectTransform& GetRect() const { return RectTransform::Of(GetGameObject()); }

    /// Added to the rectangle's own.
    virtual Insets Padding() { return {}; }
    /// The size that its content wants along `axis`. For the height, `width` is the width inside the padding.
    virtual float Measure(int /*axis*/, float /*width*/) { return 0; }
    /// Padding included.
    virtual float LeastHeight() { return 0; }
    /// Fades its whole object, children and all.
    virtual float Opacity() const { return 1; }
    virtual Depth GetDepth() const { return Depth::Control; }
    virtual void Paint(Painter& /*painter*/, const Room& /*room*/) {}

    /// Whether the pointer stops at this rectangle instead of passing to what lies behind.
    virtual bool CatchesPointer() const { return false; }
    /// Whoever answers true also gets OnPointerUp and, if the pointer is still over it and dragged nothing, OnClick.
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnClick() {}
    /// A pressed pointer has moved a little. Whoever answers true gets OnDrag and, in the end, OnEndDrag.
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    /// Comes to the object under the pointer before the drag ends.
    virtual bool OnDrop(const PointerEvent&) { return false; }
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Instead of OnDrop and OnEndDrag, when the element is hidden or the pointer locked during the drag.
    virtual void OnCancelDrag() {}
    /// Notches of the wheel; positive is away from the user.
    virtual bool OnScroll(float /*notches*/) { return false; }
};

}  // namespace Torvane::Engine
