#pragma once

#include "engine/scene/Transform.h"
#include "game/core/Prelude.h"

namespace Torvane {

class ItemGunBehaviour;

/// Moves the holder of a gun between its poses (at the ready, aimed, lowered at a wall, carried at a run), with the
/// kick of its shots, the lag behind the look and the sway of sidesteps on top.
class GunMotion {
public:
    enum class Stance { Ready, Aimed, Blocked, Running };

    /// What the humanoid is doing in this frame.
    struct Situation {
        bool isAiming = false;
        bool isAimBlocked = false;
        bool isRunning = false;
        bool isReloading = false;
        float sideways = 0;  ///< -1..1.
        float speed = 0;     ///< The share of the way to the aimed pose covered per second.
    };

    /// Notes the look angles, which the gun lags behind.
    void Look(Vector2 rot);
    void Kick(Vector3 offset);
    /// Puts a newly drawn gun where it swings in from.
    void Draw(Transform& holder, const ItemGunBehaviour& gun);
    Stance Update(Transform& holder, const ItemGunBehaviour& gun, const Situation& now);
    /// How long a magnifying scope should look to the eye behind it, for `ItemGunBehaviour::SetScopeScale`.
    float ScopeScale() const { return scopeScaleCurrent; }

private:
    /// Euler degrees on top of the pose.
    Vector3 Disturbance(const ItemGunBehaviour& gun);

    Vector3 offsetPivot{};  ///< What is left of the last kick.
    float _currentSway = 0;
    double _swingItemTimeEnd = 0;  ///< When the gun was drawn.
    double _lastShotTime = 0;      ///< Until when a shot keeps the gun up while running.
    Vector2 inputDelta{};
    Vector2 prevInputDelta{};
    float scopeScaleCurrent = 1;
};

}  // namespace Torvane
