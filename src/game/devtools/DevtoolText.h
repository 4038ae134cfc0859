#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// How the developer's scripts print values.
inline const char* Printed(bool value) { return value ? "True" : "False"; }
inline std::string Printed(Vector3 value) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z); }

}  // namespace Torvane
