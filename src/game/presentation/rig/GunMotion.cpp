/*
 * Computes the pose of a held gun in each frame from its stance, sway, look lag and recoil. Look,
 * Kick and Draw record what has happened, and Update turns this into a target pose, eases the
 * holder toward it and returns the stance chosen. Disturbance supplies the angles that the stances
 * build on.
 */
#include "game/presentation/rig/GunMotion.h"

#include "game/item/view/ItemGunBehaviour.h"

namespace Torvane {
namespace {

constexpr double kRaisedAfterShotSeconds = 2.25;
constexpr double kSwingInSeconds = 0.5;
constexpr float kSwayRate = 5;
constexpr float kLookLag = 2;
constexpr float kMagnifiedLookLag = 0.3f;
constexpr int kFirstMagnifyingScope = 2;
constexpr float kAimedScopeScale = 0.19f;
/// Below this squared length a kick is over.
constexpr float kSpentKick = 1e-10f;

}  // namespace

// A turn from 350 to 10 degrees counts as 20, not -340. The result stays in use until the next
// Look.
void GunMotion::Look(Vector2 rot) {
    // The shorter way, or the gun would whip round whenever a replicated angle wraps.
    inputDelta = {DeltaAngle(prevInputDelta.x, rot.x), DeltaAngle(prevInputDelta.y, rot.y)};
    prevInputDelta = rot;
}

void GunMotion::Kick(Vector3 offset) {
    offsetPivot = offset;
    // Despite its name this holds the end of the pause after a shot, during which Update does not
    // lower the gun to the running pose.
    _lastShotTime = Time::Now() + kRaisedAfterShotSeconds;
}

void GunMotion::Draw(Transform& holder, const ItemGunBehaviour& gun) {
    holder.SetLocalPose(gun.swingOffsetPos, Euler(gun.swingOffsetRot));
    _swingItemTimeEnd = Time::Now();
}

Vector3 GunMotion::Disturbance(const ItemGunBehaviour& gun) {
    // A look of 3 degrees swings the gun by 6 without a magnifying scope and by 0.9 with one.
    const float lag = gun.scopeID < kFirstMagnifyingScope ? kLookLag : kMagnifiedLookLag;
    Vector3 angles{inputDelta * lag, -_currentSway * gun.knockBackRotZMin};
    if (SqrLength(offsetPivot) < kSpentKick) return angles;

    // The kick decays here before Update reads offsetPivot, so angles and position use the same
    // remainder.
    offsetPivot = Lerp(offsetPivot, kZero, Time::Delta() * gun.knockBackSpeed);
    angles.x += offsetPivot.z * Random::Range(gun.knockBackRotXMin, gun.knockBackRotXMax);
    const float yaw = offsetPivot.z * Random::Range(gun.knockBackRotYMin, gun.knockBackRotYMax);
    angles.y += Random::Value() > 0.5f ? yaw : -yaw;
    return angles;
}

GunMotion::Stance GunMotion::Update(Transform& holder, const ItemGunBehaviour& gun, const Situation& now) {
    const float delta = Time::Delta();
    const bool mayCarry = now.isRunning && Time::Now() >= _lastShotTime;
    const bool swingsIn = Time::Now() < _swingItemTimeEnd + kSwingInSeconds;
    _currentSway = Lerp(_currentSway, now.isAiming ? 0 : now.sideways, delta * kSwayRate);

    Stance stance = Stance::Ready;
    Vector3 angles = Disturbance(gun);
    Vector3 position = gun.idleOffset + offsetPivot;
    float moveRate = gun.lerpSpeed;
    // Reloading while running ends in the Ready pose unless the aim is blocked, as mayCarry also
    // bars aiming, but it still turns at double speed.
    float turnRate = now.isAimBlocked || mayCarry ? gun.lerpSpeed * 2 : swingsIn ? gun.lerpSpeedSwing : gun.lerpSpeed;
    if (now.isAimBlocked) {
        stance = Stance::Blocked;
        position = gun.aimBlockedOffset + offsetPivot;
        angles += gun.aimBlockedOffsetRot;
    } else if (mayCarry && !now.isReloading) {
        stance = Stance::Running;
        position = gun.runningOffsetPos + offsetPivot;
        angles += gun.runningOffsetRot;
    } else if (now.isAiming && !mayCarry && !swingsIn) {
        stance = Stance::Aimed;
        position = gun.GetAimPos() + offsetPivot * gun.knockBackMulAim;
        angles *= gun.knockBackMulAim;
        moveRate = turnRate = now.speed;
    }
    holder.SetLocalPose(Lerp(holder.LocalPosition(), position, delta * moveRate),
                        Lerp(holder.LocalRotation(), Euler(angles), delta * turnRate));

    scopeScaleCurrent = Lerp(scopeScaleCurrent, stance == Stance::Aimed ? kAimedScopeScale : 1, delta * now.speed);
    return stance;
}

}  // namespace Torvane
