/*
 * Finds a key by its name's position in a table that runs parallel to the Key enum. The assertion
 * catches a differing count but not a differing order, so both lists must be edited together.
 */
#include "engine/input/Key.h"

#include <algorithm>

namespace Torvane::Engine {
namespace {

// clang-format off
constexpr std::string_view kNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Enter", "KeypadEnter", "Escape", "Tab", "Backspace", "Delete", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down", "Slash", "Minus", "Equals", "Backquote",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "MouseLeft", "MouseRight", "MouseMiddle",
};
// clang-format on
static_assert(std::size(kNames) == kKeyCount);

}  // namespace

// Matching is exact, including case: "Space" is entry 26 + 10 + 12 = 48, while "space" yields
// nullopt.
std::optional<Key> ParseKey(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    if (found == std::end(kNames)) return std::nullopt;
    return static_cast<Key>(found - kNames);
}

}  // namespace Torvane::Engine
