/*
 * Gives a position two outward forms: a JSON object and a line of text.
 */
#include "game/modes/stats/NewVector3.h"

#include <fmt/core.h>

namespace Torvane {

Json NewVector3::ToJson() const { return Json::Object({{"x", x}, {"y", y}, {"z", z}}); }

std::string NewVector3::ToString() const { return fmt::format("x:{}, y:{}, z:{}", x, y, z); }

}  // namespace Torvane
