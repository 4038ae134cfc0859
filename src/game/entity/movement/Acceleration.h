#pragma once

#include "game/core/Prelude.h"

/// The arithmetic that the player movements share.
namespace Torvane::Acceleration {

/// Adds up to `step` along `wish` while the speed that way, measured on `counted`, is below `limit`. Speed in other
/// directions is left alone, which is why turning while strafing gains speed. False when the limit was reached before.
inline bool Toward(Vector3& velocity, Vector3 counted, Vector3 wish, float limit, float step) {
    const float room = limit - Dot(counted, wish);
    if (room <= 0) return false;
    velocity += wish * std::min(step, room);
    return true;
}

inline bool OnGround(Vector3& velocity, Vector3 wish, float limit, float step) {
    return Toward(velocity, velocity, wish, limit, step);
}

/// In the air, rising and falling do not count against the limit.
inline void InAir(Vector3& velocity, Vector3 wish, float limit, float step) {
    Toward(velocity, Flat(velocity), wish, limit, step);
}

/// The share of a speed that is left after `dt` seconds.
inline float FrictionFactor(float friction, float dt) { return Clamp01(1 - dt * friction); }

}  // namespace Torvane::Acceleration
