#include "engine/ui/Control.h"

#include "engine/ui/UISystem.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {

void Control::Describe(Fields<Control>& fields) {
    fields("style", &Control::style);
    fields("interactable", &Control::interactable);
}

const Style& Control::GetStyle() const { return style.value ? *style.value : Theme::Current().GetStyle(defaultStyle); }

float Control::Opacity() const {
    constexpr float kDisabledOpacity = 0.5f;
    return interactable ? 1 : kDisabledOpacity;
}

void Control::OnClick() {
    if (!interactable) return;
    UISystem::Current().OnControlActivated.Invoke();
    Activate();
}

bool Control::IsHovered() const { return interactable && UISystem::Current().IsHovered(GetGameObject()); }

bool Control::IsPressed() const { return interactable && UISystem::Current().IsPressed(*this); }

void Control::PaintBox(Painter& painter, Area area, bool highlighted) const {
    Style look = GetStyle();
    if (IsPressed() || IsHovered()) look.fill = look.fillEnd = IsPressed() ? look.pressed : look.hover;
    if (highlighted) look.border = look.accent;
    painter.Panel(area, look);
}

}  // namespace Torvane::Engine
