#pragma once

#include <algorithm>

namespace Torvane {

/// Lets a client do something in a burst, and after that only at a steady rate.
class Allowance {
public:
    constexpr Allowance(float burst, float perSecond) : burst(burst), perSecond(perSecond), left(burst) {}

    void Refill(float seconds) { left = std::min(burst, left + seconds * perSecond); }

    bool Take() {
        if (left < 1) return false;
        left -= 1;
        return true;
    }

private:
    float burst;
    float perSecond;
    float left;
};

}  // namespace Torvane
