#pragma once

#include "engine/scene/Runtime.h"

namespace Torvane {

/// Turns frames of any length into ticks of a fixed one. Missed ticks are all made up for; the engine's limit on the
/// length of a frame bounds how many that can be.
class TickTimer {
public:
    template <class Tick>
    void Advance(float seconds, int ticksPerSecond, Tick tick) {
        const float length = 1.0f / static_cast<float>(ticksPerSecond);
        for (elapsed += seconds; elapsed + Engine::Time::kTolerance >= length; elapsed -= length) tick(length);
    }

private:
    double elapsed = 0;
};

}  // namespace Torvane
