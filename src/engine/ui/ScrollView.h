#pragma once

#include "engine/ui/Element.h"

namespace Torvane::Engine {

/// Lets the children of its object be taller than it: they are cut off at its edges and move with the wheel, a drag
/// or the bar.
class ScrollView final : public Element {
public:
    /// How far the content has moved up, in canvas units. Limited to the content at the next layout.
    float GetPosition() const { return position; }
    void SetPosition(float value) { position = value; }
    /// The room for content of `height` behind the window `view`.
    Area ContentRoom(Area view, float height);

    Insets Padding() override;
    void Paint(Painter& painter, const Room& room) override;
    bool CatchesPointer() const override { return true; }
    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool OnScroll(float notches) override;

private:
    float position = 0;
    float overflow = 0;  ///< How much of the content is out of sight.
    bool barHeld = false;
};

}  // namespace Torvane::Engine
