/*
 * Collects input in `next` while it is fed and shows readers the settled `now`, which BeginFrame
 * replaces once a frame. Named buttons and axes become key sets through the bindings, and queries
 * are bit tests on those sets. Fingers are what has been fed; touches are derived from them frame
 * by frame.
 */
#include "engine/input/Input.h"

#include "engine/input/InputBindings.h"

namespace Torvane::Engine {
namespace {

template <class Value>
const Value& Named(const StringMap<Value>& table, std::string_view name) {
    const auto found = table.find(name);
    if (found == table.end()) Fail("no input is named \"{}\"", name);
    return found->second;
}

}  // namespace

bool Input::Button(std::string_view name) const { return Heard((now.held | now.pressed) & KeysOf(name)).any(); }

bool Input::ButtonDown(std::string_view name) const { return Heard(now.pressed & KeysOf(name)).any(); }

// Skips Heard, so a release is reported even while a text field has the keyboard.
bool Input::ButtonUp(std::string_view name) const { return (now.released & KeysOf(name)).any(); }

float Input::Axis(std::string_view name) const {
    const InputBindings::Axis& axis = Named(Bindings().axes, name);
    const Keys down = Heard(now.held | now.pressed);
    // Opposite keys held together cancel out, 1 - 1 = 0. Mouse motion is added unclamped.
    const int keys = int{(down & axis.positive).any()} - int{(down & axis.negative).any()};
    return static_cast<float>(keys) + glm::dot(now.motion, axis.mouse);
}

void Input::SetPointerLocked(bool locked) {
    pointerLocked = locked;
    if (device) device->LockPointer(locked);
}

void Input::SetTextFocus(bool focused) {
    textFocus = focused;
    // Taking focus silences the keys at once, but losing it leaves the flag set until BeginFrame,
    // so the key that closes a field does not also trigger a button.
    keysSwallowed |= focused;
    if (device) device->AcceptText(focused);
}

std::string Input::Clipboard() const { return device ? device->Clipboard() : clipboard; }

void Input::SetClipboard(std::string text) {
    clipboard = std::move(text);
    if (device) device->SetClipboard(clipboard);
}

void Input::Press(Key key) {
    // A repeat of a held key adds a keystroke but no second press.
    if (!next.held[Index(key)]) next.pressed.set(Index(key));
    next.held.set(Index(key));
    if (IsMouseButton(key)) return;
    const auto either = [this](Key left, Key right) { return next.held[Index(left)] || next.held[Index(right)]; };
    next.typing.push_back({.key = key,
                           .shift = either(Key::LeftShift, Key::RightShift),
                           .control = either(Key::LeftControl, Key::RightControl)});
}

void Input::Release(Key key) {
    if (next.held[Index(key)]) next.released.set(Index(key));
    next.held.reset(Index(key));
}

void Input::Tap(Key key) {
    Press(key);
    Release(key);
}

void Input::SetButton(std::string_view name, bool down) {
    const Keys keys = KeysOf(name);
    for (int index = 0; index < kKeyCount; ++index) {
        // Returns after the lowest-numbered key of the set; an empty set feeds nothing.
        if (keys[index]) return down ? Press(Key::A + index) : Release(Key::A + index);
    }
}

void Input::ReleaseAll() {
    next.released |= next.held;
    next.held.reset();
    for (Finger& finger : fingers) finger.lifted = true;
}

void Input::Type(std::string text) { next.typing.push_back({.text = std::move(text)}); }

void Input::TouchAt(int id, Vector2 position) {
    const auto found = std::ranges::find(fingers, id, &Finger::id);
    (found == fingers.end() ? fingers.emplace_back() : *found) = {id, position};
}

void Input::Lift(int id) {
    if (const auto found = std::ranges::find(fingers, id, &Finger::id); found != fingers.end()) found->lifted = true;
}

void Input::SetDevice(InputDevice& newDevice) {
    device = newDevice;
    // Brings a newly attached device in line with what was set before it came.
    device->LockPointer(pointerLocked);
    device->AcceptText(textFocus);
}

void Input::BeginFrame() {
    now = next;
    // Only lasting states carry over. Presses, releases, motion, wheel and typing start empty, so
    // each shows for one frame.
    next = {.held = now.held, .pointer = now.pointer, .rotationRate = now.rotationRate};
    keysSwallowed = textFocus;
    AdvanceTouches();
}

Input::Keys Input::Heard(Keys keys) const {
    const std::size_t keyboard = Index(Key::MouseLeft);
    // Shifting down and back up clears every bit below MouseLeft and keeps the mouse buttons.
    return keysSwallowed ? keys >> keyboard << keyboard : keys;
}

const InputBindings& Input::Bindings() const {
    if (!bindings) bindings = Asset<InputBindings>("Settings/Input");
    return *bindings;
}

Input::Keys Input::KeysOf(std::string_view button) const { return Named(Bindings().buttons, button); }

void Input::AdvanceTouches() {
    // Ended touches were visible for the whole last frame and can go now.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    std::erase_if(fingers, [this](const Finger& finger) {
        const auto touch = std::ranges::find(touches, finger.id, &Touch::id);
        // A finger that came and went between two frames is kept here despite being lifted, so it
        // is seen as Began now and as Ended next frame.
        if (touch == touches.end()) {
            touches.push_back({finger.id, TouchPhase::Began, finger.position});
            return false;
        }
        touch->delta = finger.position - touch->position;
        touch->position = finger.position;
        touch->phase = touch->delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
        // Set last, so that lifting overrides the phase while the final delta is kept.
        if (finger.lifted) touch->phase = TouchPhase::Ended;
        return finger.lifted;
    });
}

}  // namespace Torvane::Engine
