#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvane::Engine {

/// A key by its place on a US keyboard, so that WASD stays a square on every layout, or a mouse button.
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, KeypadEnter, Escape, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down, Slash, Minus, Equals, Backquote,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle,
    // clang-format on
};

inline constexpr int kKeyCount = static_cast<int>(Key::MouseMiddle) + 1;

/// The key `steps` places after `first`, for the runs of letters, digits and function keys.
constexpr Key operator+(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }
constexpr bool IsMouseButton(Key key) { return key >= Key::MouseLeft; }

/// Reads a key's name as it is spelled above.
std::optional<Key> ParseKey(std::string_view name);

}  // namespace Torvane::Engine
