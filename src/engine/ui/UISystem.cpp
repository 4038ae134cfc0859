/*
 * Keeps the shown canvases in order, lays them out, paints them and routes input to them.
 * BeginFrame first settles which modal canvas is in front, then hands out the keyboard, the mouse
 * and the touches, in that order. Painting hangs on the overlay event of the graphics and also
 * settles which object is hovered. Hit tests and painting both lay out first, so they work on
 * current rectangles. The mouse and each finger have a Pointer of their own, which carries a press
 * from frame to frame.
 */
#include "engine/ui/UISystem.h"

#include <map>

#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/paint/Atlas.h"
#include "engine/ui/paint/FontLibrary.h"
#include "engine/ui/paint/Painter.h"

namespace Torvane::Engine {
namespace {

// Relies on the hits being ordered front to back; gives null when nothing was hit.
Ref<GameObject> Frontmost(const std::vector<Ref<GameObject>>& hits) { return hits.empty() ? nullptr : hits.front(); }

}  // namespace

struct UISystem::State {
    FontLibrary fonts;
    // Built from the fonts, so it must stay declared after them: members are constructed in order
    // and destroyed in reverse.
    Atlas atlas{fonts};
    LayoutTree tree;
    Pointer mouse;
    Vector2 mousePosition{};
    std::map<int, Pointer> fingers;
};

UISystem::UISystem() : state(std::make_unique<State>()) {
    Graphics::Current().OnCollectOverlays.Subscribe(*this, [this](DrawList& list) { Paint(list); });
}

// Defined here because destroying the unique_ptr needs the complete State.
UISystem::~UISystem() = default;

FontLibrary& UISystem::Fonts() { return state->fonts; }

void UISystem::Show(Canvas& canvas) {
    const auto orderOf = [](const Ref<Canvas>& shown) { return shown->order; };
    // The upper bound puts a canvas after those of equal order: among 0, 5 and 7, a new 5 goes
    // between 5 and 7, in front of the older 5.
    canvases.insert(std::ranges::upper_bound(canvases, canvas.order, {}, orderOf), canvas);
}

void UISystem::Hide(const Canvas& canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& shown) { return shown == &canvas; });
}

void UISystem::LayOut() { state->tree.Build(canvases, Graphics::Current().ScreenSize()); }

void UISystem::Paint(DrawList& list) {
    LayOut();
    const Input& input = Input::Current();
    // A locked pointer hovers over nothing. The layout has just been done, so the tree is asked
    // directly.
    hovered = input.IsPointerLocked() ? nullptr : Frontmost(state->tree.HitTest(input.PointerPosition()));
    state->atlas.MakeRoom();
    Painter painter(list, state->atlas);
    state->tree.Paint(painter);
}

std::vector<Ref<GameObject>> UISystem::HitTest(Vector2 pixel) {
    LayOut();
    return state->tree.HitTest(pixel);
}

void UISystem::SetFocus(InputField& field) {
    // The old field ends first and the new one is stored afterwards, so a ReleaseFocus during
    // EndEdit would not undo the new focus.
    if (focused) focused->EndEdit();
    focused = field;
    Input::Current().SetTextFocus(true);
}

void UISystem::ReleaseFocus() {
    focused = nullptr;
    Input::Current().SetTextFocus(false);
}

bool UISystem::IsHovered(const GameObject& object) const { return hovered && hovered->IsChildOf(object); }

bool UISystem::IsPressed(const Element& element) const {
    // True if the mouse or at least one finger is pressing the element.
    return state->mouse.IsPressing(element) ||
           std::ranges::any_of(state->fingers, [&](const auto& finger) { return finger.second.IsPressing(element); });
}

void UISystem::BeginFrame() {
    frontModal = nullptr;
    for (const Ref<Canvas>& canvas : canvases) {
        // The list runs back to front, so the last match is the frontmost. It is settled before
        // input is routed, and a canvas shown by this frame's input does not replace it until the
        // next.
        if (canvas->modal) frontModal = canvas;
    }
    RouteKeyboard();
    RouteMouse();
    RouteTouches();
}

void UISystem::RouteKeyboard() {
    const Input& input = Input::Current();
    for (const Keystroke& stroke : input.Typing()) {
        // Asked again for each stroke, in case an earlier one ended the editing; the remaining
        // strokes are then dropped.
        if (!focused) break;
        stroke.key ? focused->Press(*stroke.key, stroke.control) : focused->Type(stroke.text);
    }
    if (!frontModal) return;
    // Cancel wins if both buttons go down in the same frame.
    if (input.ButtonDown("Cancel")) {
        frontModal->OnCancel.Invoke();
    } else if (input.ButtonDown("Submit")) {
        frontModal->OnSubmit.Invoke();
    }
}

Ref<GameObject> UISystem::Target(Vector2 pixel, bool pressing) {
    const Ref<GameObject> target = Frontmost(HitTest(pixel));
    // A press on another object or on nothing ends the editing, and does so before the caller
    // delivers the press. Moves, releases and the wheel leave the focus alone.
    if (pressing && focused && target != &focused->GetGameObject()) focused->EndEdit();
    return target;
}

void UISystem::RouteMouse() {
    const Input& input = Input::Current();
    Pointer& mouse = state->mouse;
    // A locked pointer or a lost drag drops the press without a release, and the mouse gets
    // nothing more in this frame.
    if (input.IsPointerLocked() || mouse.HasLostDrag()) return mouse.Cancel();

    const Vector2 position = input.PointerPosition();
    // The exchange stores the position even while no button is down, so a later move is measured
    // from the last position seen here.
    const bool moved = position != std::exchange(state->mousePosition, position);
    if (input.KeyDown(Key::MouseLeft)) {
        mouse.Press(position, Target(position, true));
    } else if (mouse.IsDown() && moved) {
        mouse.Move(position, Target(position, false));
    }
    // A click within one frame counts as held for that frame, and is released in the next.
    if (mouse.IsDown() && !input.KeyHeld(Key::MouseLeft)) mouse.Release(position, Target(position, false));
    // Target lays out again, so the wheel meets whatever the press or release above has changed.
    // Without a turn of the wheel there is no hit test.
    if (input.Wheel() != 0) Pointer::Scroll(input.Wheel(), Target(position, false));
}

void UISystem::RouteTouches() {
    for (const Touch& touch : Input::Current().Touches()) {
        // Creates the Pointer when an id is first seen. The entry goes when the touch ends, so a
        // reused id starts afresh.
        Pointer& finger = state->fingers[touch.id];
        if (finger.HasLostDrag()) finger.Cancel();
        switch (touch.phase) {
            case TouchPhase::Began: finger.Press(touch.position, Target(touch.position, true)); break;
            case TouchPhase::Moved: finger.Move(touch.position, Target(touch.position, false)); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
                finger.Release(touch.position, Target(touch.position, false));
                // The reference above points into this map, so the entry is erased only after the
                // release is done.
                state->fingers.erase(touch.id);
                break;
        }
    }
}

}  // namespace Torvane::Engine
