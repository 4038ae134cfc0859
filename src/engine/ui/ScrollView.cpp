/*
 * Scrolls by way of the layout: ContentRoom stores how far the content exceeds the window, limits
 * the position to that and returns the shifted area. Drags and the wheel only change the position,
 * which may lie out of range until then. The stored overflow also decides whether there is room
 * for a bar, whether it is painted and what the input handlers return.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Theme.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

constexpr float kBarRoom = 12;
constexpr float kBarWidth = 4;
constexpr float kShortestBar = 24;
constexpr float kNotch = 56;

}  // namespace

Insets ScrollView::Padding() { return {{}, {overflow > 0 ? kBarRoom : 0, 0}}; }

Area ScrollView::ContentRoom(Area view, float height) {
    // Content up to half a unit taller than the view counts as fitting, so rounding brings up no
    // bar.
    constexpr float kRounding = 0.5f;
    overflow = height > SizeOf(view).y + kRounding ? height - SizeOf(view).y : 0;
    position = Clamp(position, 0, overflow);
    return {view.min - Vector2(0, position), view.max + Vector2(0, overflow - position)};
}

void ScrollView::Paint(Painter& painter, const Room& room) {
    if (overflow == 0) return;
    const float height = SizeOf(room.outer).y;
    // The bar is to the window as the window is to the content: a window 200 high with 200 out of
    // sight gives 200 * 200 / 400 = 100.
    const float length = std::max(kShortestBar, height * height / (height + overflow));
    const Vector2 corner{room.outer.max.x - kBarWidth, room.outer.min.y + (height - length) * position / overflow};
    painter.Fill({corner, corner + Vector2(kBarWidth, length)}, Theme::Current().GetColor("track"), kBarWidth / 2);
}

bool ScrollView::OnBeginDrag(const PointerEvent& event) {
    barHeld = GetRect().ToLocal(event.position).x > GetRect().Size().x - kBarRoom;
    return overflow > 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float moved = event.delta.y / GetRect().ScaleFactor();
    // A unit along the bar stands for more than a unit of content: with 200 out of sight behind a
    // window of 200, it moves 1 + 200 / 200 = 2.
    position += barHeld ? moved * (1 + overflow / GetRect().Size().y) : -moved;
}

bool ScrollView::OnScroll(float notches) {
    position -= notches * kNotch;
    return overflow > 0;
}

}  // namespace Torvane::Engine
