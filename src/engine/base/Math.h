#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

/// Space is left-handed: x right, y up, z forward. Angles are degrees.
namespace Torvane::Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  ///< Constructed as (w, x, y, z); `rotation * vector` rotates.
using Matrix4 = glm::mat4;

// A maths value is plain memory: it copies as bytes, so a list of records that hold some moves them when it grows.
// The other side of that is that a value left to default initialisation holds garbage; write `{}`, `kIdentity` or
// `Matrix4{1}` where it is declared.
static_assert(std::is_trivially_copyable_v<Vector3> && std::is_trivially_copyable_v<Quaternion> &&
              std::is_trivially_copyable_v<Matrix4>);

/// Inline, so that `using namespace Engine::Math` brings in the helpers without the rest of the engine.
inline namespace Math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};
inline constexpr Quaternion kIdentity{1, 0, 0, 0};
/// Vectors and rotations shorter than this have no direction to normalise to.
inline constexpr float kTinyLength = 1e-5f;

/// Unlike std::clamp it allows min > max: a value below min gives min, any other above max gives max.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

/// All interpolations clamp `t` to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
inline Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * Clamp01(t); }
inline Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
/// Where `value` lies between the two, 0..1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Wraps into 0..length.
float Repeat(float value, float length);
/// The shorter turn between two angles, -180..180.
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float maxStep);
/// Halves go to the even neighbour.
inline int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
inline float SqrLength(Vector3 v) { return Dot(v, v); }
inline float Length(Vector3 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float Distance(Vector3 a, Vector3 b) { return Length(a - b); }
inline float Distance(Vector2 a, Vector2 b) { return Length(a - b); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// The vector without its height.
inline Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
/// Zero for a vector shorter than 1e-5.
Vector3 Normalized(Vector3 v);
Vector2 Normalized(Vector2 v);
Vector3 ClampLength(Vector3 v, float maxLength);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
/// 0..180; 0 when either has no length.
float Angle(Vector3 a, Vector3 b);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// Applies z (roll), then x (pitch; positive looks down), then y (yaw; 90 faces +x).
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
/// The inverse of Euler, each angle in 0..360.
Vector3 EulerAngles(Quaternion rotation);
/// `EulerAngles(rotation).y`, without the other two.
float Yaw(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Identity when `forward` has no length.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// These two are inline: sampling clips blends a rotation several times for each bone.
inline Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > kTinyLength ? rotation / length : kIdentity;
}
[[gnu::always_inline]] inline Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Normalized(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}
inline Quaternion Inverse(Quaternion unit) { return {unit.w, -unit.x, -unit.y, -unit.z}; }
float Angle(Quaternion a, Quaternion b);

/// Scales, then rotates, then translates.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace Math

/// An axis-aligned box. It starts empty and grows around what is added.
struct Bounds {
    Vector3 min{INFINITY};
    Vector3 max{-INFINITY};

    bool Empty() const { return min.x > max.x; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Contains(Vector3 point) const;
    void Add(Vector3 point);
    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Matrix4& matrix) const;
};

}  // namespace Torvane::Engine
