/*
 * Paints an on/off control in one of three looks and flips it when activated. Padding reserves
 * room beside the label for the switch or the box, and Paint places them there with the same
 * constants, so the two must change together. The card reserves nothing extra and draws its box
 * inside a corner of the whole rectangle.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

constexpr Vector2 kSwitchSize{44, 24};
constexpr float kKnobSize = 18;
constexpr float kCheckSize = 22;
constexpr float kCheckRadius = 4;
constexpr float kTickSize = 16;
constexpr float kLabelGap = 12;
constexpr float kCardFrame = 2;
constexpr float kCardInset = 8;

}  // namespace

EnumNames<Toggle::Look> NamesOf(Toggle::Look) {
    return {{"switch", Toggle::Look::Switch}, {"check", Toggle::Look::Check}, {"card", Toggle::Look::Card}};
}

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Inherit<Control>();
    fields("look", &Toggle::look);
    fields("on", &Toggle::on);
}

void Toggle::Activate() {
    // The state flips before the event, so a subscriber that asks IsOn gets the new value. SetOn
    // changes it without an event.
    on = !on;
    OnValueChanged.Invoke(on);
}

Insets Toggle::Padding() {
    Insets padding = Control::Padding();
    // The switch takes 44 + 12 = 56 units after the label, the box 22 + 12 = 34 before it; a card
    // keeps the control's own padding.
    if (look == Look::Switch) padding.after.x += kSwitchSize.x + kLabelGap;
    if (look == Look::Check) padding.before.x += kCheckSize + kLabelGap;
    return padding;
}

void Toggle::Paint(Painter& painter, const Room& room) {
    PaintBox(painter, room.outer);
    const float middle = CenterOf(room.outer).y;
    switch (look) {
        case Look::Switch:
            // The centre lies 12 + 44 / 2 = 34 past the inner edge, which leaves exactly the gap
            // between label and switch.
            return PaintSwitch(painter,
                               Around({room.inner.max.x + kLabelGap + kSwitchSize.x / 2, middle}, kSwitchSize));
        case Look::Check:
            // Mirrored to the other side: the centre lies 12 + 22 / 2 = 23 before the inner edge.
            return PaintCheck(painter,
                              Around({room.inner.min.x - kLabelGap - kCheckSize / 2, middle}, Vector2(kCheckSize)));
        case Look::Card:
            if (on) painter.Frame(room.outer, GetStyle().accent, GetStyle().radius, kCardFrame);
            // Measured from the outer rectangle: in a card 200 wide the box starts at 200 - 8 - 22
            // = 170 and ends 8 short of the edge.
            const Vector2 corner{room.outer.max.x - kCardInset - kCheckSize, room.outer.min.y + kCardInset};
            return PaintCheck(painter, {corner, corner + kCheckSize});
    }
}

void Toggle::PaintSwitch(Painter& painter, Area area) const {
    const Theme& theme = Theme::Current();
    const float radius = kSwitchSize.y / 2;
    painter.Fill(area, on ? GetStyle().accent : theme.GetColor("track"), radius);
    // The knob's centre stops 12 units from the end of the switch, half its height, so a knob of
    // 18 keeps 3 units of margin.
    const Vector2 knob{on ? area.max.x - radius : area.min.x + radius, CenterOf(area).y};
    painter.Fill(Around(knob, Vector2(kKnobSize)), on ? theme.GetColor("onAccent") : GetStyle().ink, radius);
}

void Toggle::PaintCheck(Painter& painter, Area area) const {
    const Theme& theme = Theme::Current();
    painter.Fill(area, on ? GetStyle().accent : theme.GetColor("well"), kCheckRadius);
    if (on) {
        painter.Symbol(Around(CenterOf(area), Vector2(kTickSize)), theme.GetIcon("check"), theme.GetColor("onAccent"));
    } else {
        // Only the empty box has a frame, and it alone reacts to the pointer here, by taking the
        // accent colour.
        painter.Frame(area, IsHovered() ? GetStyle().accent : theme.GetColor("muted"), kCheckRadius, 1);
    }
}

}  // namespace Torvane::Engine
