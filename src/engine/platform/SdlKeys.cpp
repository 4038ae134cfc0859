/*
 * Translates SDL's scancodes and mouse buttons into the engine's keys. Letters, 1 to 9 and F1 to
 * F12 are computed from their distance to the start of their run, and the rest are looked up in a
 * table. A code without a counterpart yields nothing, which callers have to expect.
 */
#include "engine/platform/SdlKeys.h"

#include <SDL_mouse.h>
#include <SDL_scancode.h>

#include <utility>

namespace Torvane::Engine {
namespace {

// SDL numbers 0 after 9, so it lies outside the run that starts at 1 and needs an entry of its
// own.
constexpr std::pair<SDL_Scancode, Key> kOtherKeys[] = {
    {SDL_SCANCODE_0, Key::Alpha0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

}  // namespace

std::optional<Key> KeyOfScancode(int scancode) {
    // Relies on both enumerations listing A to Z without a gap: SDL_SCANCODE_C lies 2 past A and
    // gives Key::A + 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Key::A + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Key::Alpha1 + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return Key::F1 + (scancode - SDL_SCANCODE_F1);
    for (const auto& [code, key] : kOtherKeys) {
        if (code == scancode) return key;
    }
    return std::nullopt;
}

std::optional<Key> KeyOfMouseButton(int button) {
    if (button == SDL_BUTTON_LEFT) return Key::MouseLeft;
    if (button == SDL_BUTTON_RIGHT) return Key::MouseRight;
    if (button == SDL_BUTTON_MIDDLE) return Key::MouseMiddle;
    return std::nullopt;
}

}  // namespace Torvane::Engine
