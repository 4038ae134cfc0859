#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/input/Key.h"

namespace Torvane::Engine {

class InputBindings;

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger in one frame. Every touch is seen as Began in one frame and as Ended in a later one.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    Vector2 delta{};
};

/// One step of typing: either text, or a key going down or repeating.
struct Keystroke {
    std::string text;  ///< UTF-8.
    std::optional<Key> key;
    bool shift = false;
    bool control = false;
};

/// What the window does for Input. Without one, Input keeps these states to itself.
class InputDevice : public Object {
public:
    virtual void LockPointer(bool locked) = 0;
    /// Starts or stops composing text, which on a phone shows the keyboard.
    virtual void AcceptText(bool accept) = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
};

/// Keys, pointer, fingers and gyroscope as they stood at the start of the frame. Positions are window pixels from the
/// top left corner. The window feeds it, and a test feeds it in just the same way.
class Input final : public System {
public:
    static Input& Current() { return Runtime::Current().Service<Input>(); }

    // Named buttons and axes; an unknown name throws.
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    /// -1, 0 or 1 for keys; this frame's motion for the mouse.
    float Axis(std::string_view name) const;

    /// A key that went down and up within one frame counts as held for that frame.
    bool KeyHeld(Key key) const { return Heard(now.held | now.pressed)[Index(key)]; }
    bool KeyDown(Key key) const { return Heard(now.pressed)[Index(key)]; }
    bool KeyUp(Key key) const { return now.released[Index(key)]; }

    Vector2 PointerPosition() const { return now.pointer; }
    /// Notches; positive is away from the user.
    float Wheel() const { return now.wheel; }
    bool IsPointerLocked() const { return pointerLocked; }
    /// A locked pointer is hidden and stays in the window.
    void SetPointerLocked(bool locked);

    const std::vector<Touch>& Touches() const { return touches; }
    bool HasGyroscope() const { return now.rotationRate.has_value(); }
    /// Radians a second about the screen's right, up and outward axes.
    Vector3 RotationRate() const { return now.rotationRate.value_or(kZero); }

    /// While a text field has the keyboard, and for the rest of the frame in which it lets go, the keys above read as
    /// up and only Typing tells of them. The mouse is not affected.
    void SetTextFocus(bool focused);
    bool HasTextFocus() const { return textFocus; }
    const std::vector<Keystroke>& Typing() const { return now.typing; }
    std::string Clipboard() const;
    void SetClipboard(std::string text);

    // What is fed shows from the next frame on.
    /// Pressing a key that is down repeats it.
    void Press(Key key);
    void Release(Key key);
    void Tap(Key key);
    /// Feeds the first key of a named button.
    void SetButton(std::string_view name, bool down);
    void ReleaseAll();
    void Type(std::string text);
    void MovePointerTo(Vector2 position) { next.pointer = position; }
    void AddPointerMotion(Vector2 pixels) { next.motion += pixels; }
    void Scroll(float notches) { next.wheel += notches; }
    /// Puts a finger down, or moves it.
    void TouchAt(int id, Vector2 position);
    void Lift(int id);
    void SetRotationRate(Vector3 radiansPerSecond) { next.rotationRate = radiansPerSecond; }

    void SetDevice(InputDevice& newDevice);

    /// After the window has fed it and before anything that reads it.
    static constexpr int kOrder = -100;
    int Order() const override { return kOrder; }
    void BeginFrame() override;

private:
    using Keys = std::bitset<kKeyCount>;

    struct State {
        Keys held, pressed, released;
        Vector2 pointer{}, motion{};
        float wheel = 0;
        std::vector<Keystroke> typing;
        std::optional<Vector3> rotationRate;
    };

    struct Finger {
        int id = 0;
        Vector2 position{};
        bool lifted = false;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Keys Heard(Keys keys) const;
    const InputBindings& Bindings() const;
    Keys KeysOf(std::string_view button) const;
    void AdvanceTouches();

    State now, next;
    std::vector<Touch> touches;
    std::vector<Finger> fingers;
    mutable Asset<InputBindings> bindings;
    Ref<InputDevice> device;
    std::string clipboard;
    bool pointerLocked = false;
    bool textFocus = false;
    bool keysSwallowed = false;
};

}  // namespace Torvane::Engine
