/*
 * Implements the vector, angle and rotation helpers and the transform of bounding boxes. Public
 * angles are in degrees. Rotations are read back through a double-precision basis whose columns
 * are the turned x, y and z axes, with z as forward. Directions pass through Normalized, which
 * gives zero for a vector too short to have one, and the rotation builders test for that zero or
 * come out as identity.
 */
#include "engine/base/Math.h"

#include <glm/gtc/quaternion.hpp>

namespace Torvane::Engine {
inline namespace Math {
namespace {

// Crosses with an axis that is well away from `unit`, as a nearly parallel one would leave too
// short a product.
Vector3 AnyPerpendicular(Vector3 unit) { return Normalized(Cross(std::abs(unit.z) < 0.9f ? kForward : kUp, unit)); }

glm::dmat3 Basis(Quaternion rotation) { return glm::mat3_cast(glm::normalize(glm::dquat(rotation))); }

/// The length of the forward axis over the ground; near zero, it looks straight up or down.
double Level(const glm::dmat3& basis) { return std::hypot(basis[2].x, basis[2].z); }

double YawRadians(const glm::dmat3& basis, double level) {
    // Straight up or down, roll and yaw turn about one axis; yaw takes it all.
    return level > 1e-6 ? std::atan2(basis[2].x, basis[2].z) : std::atan2(-basis[0].z, basis[0].x);
}

float WrappedDegrees(double radians) {
    // -90 degrees reads as 270, but -0.00005 as 0.
    const double degrees = glm::degrees(radians);
    // Rounding noise just below zero must not read back as 360.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(0.0, degrees));
}

}  // namespace

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return Normalized(glm::slerp(from, to, Clamp01(t))); }

// Repeat(-30, 360) is 330. The range includes `length` itself: a tiny negative value rounds up to
// it.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

// The shorter way round: from 350 to 10 is 20, and from 10 to 350 is 340, so -20.
float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vector3 Normalized(Vector3 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : kZero;
}

Vector2 Normalized(Vector2 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : Vector2{};
}

Vector3 ClampLength(Vector3 v, float maxLength) {
    return SqrLength(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

// The normal need not have unit length; a zero one leaves `v` as it is.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    const Vector3 unit = Normalized(normal);
    return v - unit * Dot(v, unit);
}

// Needs no unit vectors and stays accurate near 0 and 180, where an arc cosine does not. Adding
// 0.0f turns a dot product of -0 into +0; otherwise a zero vector could give 180.
float Angle(Vector3 a, Vector3 b) { return std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.0f) * kRadToDeg; }

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Quaternion Euler(Vector3 degrees) {
    const Vector3 half = degrees * (kDegToRad / 2);
    const Quaternion pitch{std::cos(half.x), std::sin(half.x), 0, 0};
    const Quaternion yaw{std::cos(half.y), 0, std::sin(half.y), 0};
    const Quaternion roll{std::cos(half.z), 0, 0, std::sin(half.z)};
    // Applied from right to left: roll first, then pitch, then yaw. EulerAngles takes them apart
    // in the same order.
    return yaw * pitch * roll;
}

// `level` is not negative, so pitch stays within 90 degrees of the horizon, and other angles
// return in an equivalent form: Euler of (100, 0, 0) reads back as (80, 180, 180). Looking
// straight up or down, roll is 0 because yaw holds the whole turn.
Vector3 EulerAngles(Quaternion rotation) {
    const glm::dmat3 basis = Basis(rotation);
    const double level = Level(basis);
    const double roll = level > 1e-6 ? std::atan2(basis[0].y, basis[1].y) : 0;
    return {WrappedDegrees(std::atan2(-basis[2].y, level)), WrappedDegrees(YawRadians(basis, level)),
            WrappedDegrees(roll)};
}

float Yaw(Quaternion rotation) {
    const glm::dmat3 basis = Basis(rotation);
    return WrappedDegrees(YawRadians(basis, Level(basis)));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    return unit == kZero ? kIdentity : glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == kZero) return kIdentity;
    const Vector3 x = Normalized(Cross(up, z));
    // `up` lies along `forward` and gives no sideways axis, so the shortest turn is used.
    if (x == kZero) return FromToRotation(kForward, z);
    // The second column is worked out anew, so `up` need not be perpendicular to `forward`.
    return Normalized(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    const float cosine = Dot(a, b);
    // For opposite directions both parts of the quaternion below shrink to zero, and any
    // perpendicular axis serves for the half turn.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // This is the wanted quaternion scaled by twice the cosine of half the angle, so normalizing
    // is enough. A zero vector gives identity.
    return Normalized(Quaternion{1 + cosine, Cross(a, b)});
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and 30 allowed, it goes a third of the way. The test for 0 prevents a
    // division by zero when `maxDegrees` is negative.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, from 0 to 180.
    return 2 * std::atan2(Length(Vector3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

// Scales first, then rotates, then moves. The rotation must have unit length, as it is not
// normalized here.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    return {Vector4{basis[0] * scale.x, 0}, Vector4{basis[1] * scale.y, 0}, Vector4{basis[2] * scale.z, 0},
            Vector4{position, 1}};
}

}  // namespace Math

// Clamping leaves just the points inside or on the faces unchanged.
bool Bounds::Contains(Vector3 point) const { return glm::clamp(point, min, max) == point && !Empty(); }

void Bounds::Add(Vector3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    if (Empty()) return {};
    const Vector3 center{matrix * Vector4{Center(), 1}};
    const Vector3 half = Size() * 0.5f;
    Vector3 reach{};
    // Adds up how far each half edge reaches along the world axes, which encloses all eight
    // corners without transforming them. A box of half size (2, 1, 1) turned 90 degrees about z
    // gets (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3{matrix[axis]}) * half[axis];
    return {center - reach, center + reach};
}

}  // namespace Torvane::Engine
