#pragma once

#include "game/core/Prelude.h"

#include <vector>

namespace Torvane {

/// A car's physical state at one moment.
struct CarState {
    float timestamp = 0;
    Vector3 position{};
    Quaternion rotation = kIdentity;
    Vector3 velocity{};
    Vector3 angularVelocity{};
    float throttle = 0;
    float steering = 0;
    bool isGrounded = false;
    std::vector<float> suspensionCompression;
};

}  // namespace Torvane
