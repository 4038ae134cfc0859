/*
 * Reads the standard library's clocks as seconds in a double: the steady one for intervals, the
 * system one for the date.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace Torvane::Engine {

using Seconds = std::chrono::duration<double>;

double SystemClock::Monotonic() const { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double SystemClock::Unix() const { return Seconds(std::chrono::system_clock::now().time_since_epoch()).count(); }

}  // namespace Torvane::Engine
