#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Element.h"

namespace Torvane::Engine {

class Canvas;
class FontLibrary;
class InputField;

/// Lays out and paints the canvases, and hands them the pointer and the keyboard. It needs no GL, and does no work in a
/// frame in which nothing is drawn and no pointer moves.
class UISystem final : public System {
public:
    static UISystem& Current() { return Runtime::Current().Service<UISystem>(); }

    UISystem();
    ~UISystem() override;

    /// Brings every rectangle up to date. Drawing and pointer events do so themselves.
    void LayOut();
    void Paint(DrawList& list);
    /// The objects that catch the pointer at `pixel`, the frontmost first.
    std::vector<Ref<GameObject>> HitTest(Vector2 pixel);

    /// The modal canvas that was frontmost as the frame began, and so has had this frame's "Cancel" and "Submit".
    Ref<Canvas> FrontModal() const { return frontModal; }
    Ref<InputField> Focused() const { return focused; }
    /// Ends the editing of the field that had the focus.
    void SetFocus(InputField& field);
    void ReleaseFocus();
    /// Also true when the mouse is over a descendant.
    bool IsHovered(const GameObject& object) const;
    bool IsPressed(const Element& element) const;
    FontLibrary& Fonts();

    /// For Canvas.
    void Show(Canvas& canvas);
    void Hide(const Canvas& canvas);

    void BeginFrame() override;

    /// The user has operated a control; the place to play a sound.
    Event<> OnControlActivated;

private:
    struct State;

    void RouteKeyboard();
    void RouteMouse();
    void RouteTouches();
    /// Lays out first. A press takes the focus from any other field.
    Ref<GameObject> Target(Vector2 pixel, bool pressing);

    std::unique_ptr<State> state;
    std::vector<Ref<Canvas>> canvases;  ///< Back to front.
    Ref<Canvas> frontModal;
    Ref<InputField> focused;
    Ref<GameObject> hovered;
};

}  // namespace Torvane::Engine
