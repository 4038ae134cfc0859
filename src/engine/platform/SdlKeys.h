/*
 * Maps SDL key and button codes to engine keys, where one matches.
 */
#pragma once

#include <optional>

#include "engine/input/Key.h"

namespace Torvane::Engine {

std::optional<Key> KeyOfScancode(int scancode);
std::optional<Key> KeyOfMouseButton(int button);

}  // namespace Torvane::Engine
