/*
 * Turns a pointer position into a value and a value into a painted bar, both by way of the
 * fraction of the range. A press runs the same code as a drag, so the value jumps to the pointer
 * at once. Only that path invokes OnValueChanged; SetValue and SetRange change the value silently.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

constexpr float kHandleSize = 16;
constexpr float kHoveredHandleSize = 20;
constexpr float kTrackHeight = 4;

}  // namespace

void Slider::Describe(Fields<Slider>& fields) {
    fields.Inherit<Control>();
    fields("value", &Slider::value);
    fields("min", &Slider::min);
    fields("max", &Slider::max);
    fields("step", &Slider::step);
    fields("handle", &Slider::handle);
}

// No comparison holds for NaN, so it is caught before the clamp and becomes the minimum.
void Slider::SetValue(float newValue) { value = std::isnan(newValue) ? min : Clamp(newValue, min, max); }

void Slider::SetRange(float newMin, float newMax) {
    min = newMin;
    max = newMax;
    SetValue(value);
}

bool Slider::OnPointerDown(const PointerEvent& event) {
    if (IsInteractable()) OnDrag(event);
    return true;
}

void Slider::OnDrag(const PointerEvent& event) {
    const RectTransform& rect = GetRect();
    // The handle's centre stays half a handle inside both ends: in a width of 216 it runs from 8
    // to 208, so a pointer at 108 gives 0.5.
    const float along = InverseLerp(kHandleSize / 2, rect.Size().x - kHandleSize / 2, rect.ToLocal(event.position).x);
    const float picked = Lerp(min, max, along);
    const float before = value;
    // Dividing by the steps in a unit gives the float nearest to 0.3, where multiplying by 0.1 would not.
    SetValue(step > 0 ? std::round(picked / step) / (1 / step) : picked);
    // Compared after rounding and clamping, so a drag within one step stays silent.
    if (value != before) OnValueChanged.Invoke(value);
}

void Slider::Paint(Painter& painter, const Room& room) {
    const Style& style = GetStyle();
    const Vector2 trackSize{SizeOf(room.outer).x - kHandleSize, kTrackHeight};
    const Area track = handle ? Around(CenterOf(room.outer), trackSize) : room.outer;
    const float reached = Lerp(track.min.x, track.max.x, InverseLerp(min, max, value));
    painter.Fill(track, style.fill, style.radius);
    painter.Fill({track.min, {reached, track.max.y}}, style.accent, style.radius);
    if (!handle) return;
    const float size = IsHovered() || IsPressed() ? kHoveredHandleSize : kHandleSize;
    painter.Fill(Around({reached, CenterOf(track).y}, Vector2(size)), style.ink, size / 2);
}

}  // namespace Torvane::Engine
