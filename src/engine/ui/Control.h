#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/Theme.h"

namespace Torvane::Engine {

/// An element that the user operates. It paints all its parts itself, in a style of the theme, so a control is a single
/// object; a Text beside it is its label. Setters do not raise its events: only the user does.
class Control : public Element {
public:
    static void Describe(Fields<Control>& fields);

    bool IsInteractable() const { return interactable; }
    /// One that is not is drawn faint and ignores the pointer.
    void SetInteractable(bool value) { interactable = value; }
    const Style& GetStyle() const;
    void SetStyle(std::string_view name) { style.value = &Theme::Current().GetStyle(name); }

    Insets Padding() override { return GetStyle().padding; }
    float LeastHeight() override { return GetStyle().height; }
    float Opacity() const override;
    bool CatchesPointer() const override { return true; }
    bool OnPointerDown(const PointerEvent&) override { return true; }
    void OnClick() final;

protected:
    explicit Control(std::string_view defaultStyle) : defaultStyle(defaultStyle) {}

    /// A click while it is interactable.
    virtual void Activate() {}
    bool IsHovered() const;
    bool IsPressed() const;
    /// The style's box in the fill of the present state.
    void PaintBox(Painter& painter, Area area, bool highlighted = false) const;

private:
    std::string_view defaultStyle;
    Themed<Style> style;
    bool interactable = true;
};

}  // namespace Torvane::Engine
