#include "engine/ui/Button.h"

#include "engine/ui/Text.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {

void Button::Describe(Fields<Button>& fields) {
    fields.Inherit<Control>();
    fields("icon", &Button::icon);
}

Insets Button::Padding() {
    constexpr float kIconRoom = 1.5f;  // The icon and the gap after it.
    Insets padding = Control::Padding();
    if (icon.value) padding.before.x += GetStyle().iconSize * kIconRoom;
    return padding;
}

void Button::Paint(Painter& painter, const Room& room) {
    PaintBox(painter, room.outer);
    if (!icon.value) return;
    const Style& style = GetStyle();
    Vector2 center = CenterOf(room.outer);
    if (GetComponent<Text>()) center.x = room.outer.min.x + style.padding.before.x + style.iconSize / 2;
    painter.Symbol(Around(center, Vector2(style.iconSize)), *icon.value, IsHovered() ? style.accent : style.ink);
}

}  // namespace Torvane::Engine
