/*
 * Converts vectors and quaternions between the engine's types and Bullet's, and packs a pose into
 * a Bullet transform.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/Math.h"

/// Bullet's arithmetic has no handedness, so values cross over unchanged.
namespace Torvane::Engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Here w goes first, whereas Bullet's constructor takes it last; identity is passed as 1, 0, 0, 0.
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace Torvane::Engine
