#pragma once

#include <algorithm>
#include <mutex>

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

/// One allowance for the jobs of many clients at once.
class SharedAllowance {
public:
    constexpr SharedAllowance(float burst, float perSecond) : allowance(burst, perSecond) {}

    void Refill(float seconds) {
        const std::scoped_lock lock(mutex);
        allowance.Refill(seconds);
    }

    bool Take() {
        const std::scoped_lock lock(mutex);
        return allowance.Take();
    }

private:
    std::mutex mutex;
    Allowance allowance;
};

}  // namespace Torvane
