#pragma once

namespace Torvane {

/// What one input frame asks of a movement simulation.
struct Cmd {
    /// A car's pedal is all or nothing: 1, -1 or 0.
    float Throttle() const { return static_cast<float>((vertical > 0) - (vertical < 0)); }

    float vertical = 0;    ///< Forward, -1..1.
    float horizontal = 0;  ///< Right, -1..1.
    bool upMove = false;   ///< A jump is wanted and has not happened yet.
    bool sprint = false;
    bool aiming = false;
    float rotVer = 0;     ///< Pitch in degrees.
    float rotHor = 0;     ///< Yaw in degrees.
    float deltaTime = 0;  ///< The client's clock in seconds when it made the frame; not the length of a step.
};

}  // namespace Torvane
