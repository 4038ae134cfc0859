#include "engine/physics/geometry/CapsuleMover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <tuple>

namespace Torvane::Engine::Geometry {
namespace {

constexpr float kGraze = 0.002f;       ///< How far the capsule may brush into an obstacle; well within its skin.
constexpr float kSupportGap = 0.005f;  ///< Ground this near still carries.
constexpr float kShortestMove = 1e-5f;
constexpr float kLeastRimLean = 0.2f;  ///< A rim whose contact normal rises less is beside the capsule, not under it.
constexpr float kStepTolerance = 0.01f;
constexpr float kWorthStepping = 1e-4f;  ///< The least distance that a step must gain over sliding.
constexpr float kReachMargin = 0.05f;
constexpr int kMaxSlides = 4;
constexpr int kMaxEscapes = 6;

/// Bit for bit, so that a replayed offset matches only itself.
bool IsSameOffset(const Vector3& a, const Vector3& b) {
    using Bits = std::array<std::uint32_t, 3>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

/// Orders contacts by distance, and equal ones by their normals, so that the order of the obstacles never decides.
bool IsBefore(const Contact& a, const Contact& b) {
    return std::tuple(a.distance, -a.normal.y, a.normal.x, a.normal.z) <
           std::tuple(b.distance, -b.normal.y, b.normal.x, b.normal.z);
}

/// Whether a sweep that starts with this gap stops only after `hit`, so that it cannot come first. A sweep that does
/// not touch at once travels at least its starting gap, as the closing speed of a unit direction against a unit normal
/// is at most one; the slack lies above the gap that counts as touching, and the factor covers rounding.
bool IsFurtherThan(const Contact& gap, const Contact& hit) {
    constexpr float kClosingRounding = 1e-5f;
    return gap.distance * (1 - kClosingRounding) > hit.distance + kBoundsSlack;
}

/// What is left of a motion that must keep to two planes at once.
Vector3 AlongCrease(const Vector3& motion, const Vector3& first, const Vector3& second) {
    const Vector3 crease = Cross(first, second);
    const float lengthSquared = Dot(crease, crease);
    return lengthSquared < kShortestMove ? kZero : crease * (Dot(motion, crease) / lengthSquared);
}

/// Turns a motion along the plane just hit, without turning it back into the plane hit before (zero when none was).
Vector3 Deflect(const Vector3& motion, const Vector3& normal, const Vector3& previous) {
    const Vector3 along = ProjectOnPlane(motion, normal);
    const bool reenters = Dot(along, previous) < -kShortestMove && Dot(normal, previous) < 0.999f;
    return reenters ? AlongCrease(motion, normal, previous) : along;
}

}  // namespace

CapsuleMover::CapsuleMover(const Capsule& capsule, const Limits& limits, std::span<const Convex> obstacles)
    : capsule(capsule), limits(limits), obstacles(obstacles) {
    for (std::size_t index = 0; index < std::min(obstacles.size(), kKnown); ++index) {
        std::construct_at(&known.entries[index], Known{.bounds = BoundsOf(obstacles[index])});
    }
}

Bounds CapsuleMover::Reach(const Capsule& capsule, const Limits& limits, const Vector3& motion) {
    // Sliding can turn the motion any way, and a slope can lift the capsule as far again as it walks.
    const float walk = Length(Flat(motion));
    const float climb = walk / std::max(limits.flatness, kLeastRimLean);
    const float fall = std::max(-motion.y, 0.0f);
    const Bounds rest = Grown(BoundsOf(capsule), kReachMargin);
    return {rest.min - Vector3(walk + fall, limits.stepHeight + fall, walk + fall),
            rest.max + Vector3(walk + fall, limits.stepHeight + climb + std::max(motion.y, 0.0f), walk + fall)};
}

Vector3 CapsuleMover::Escape() const {
    Vector3 offset(0);
    for (int attempt = 0; attempt < kMaxEscapes; ++attempt) {
        // Only an obstacle that the capsule is inside can be the deepest.
        const Capsule placed = capsule.Moved(offset);
        const Bounds around = BoundsOf(placed);
        Contact deepest;
        for (std::size_t index = 0; index < obstacles.size(); ++index) {
            if (Gap(around, BoundsAt(index)) > kBoundsSlack) continue;
            deepest = std::min(deepest, GapTo(index, placed, offset), IsBefore);
        }
        if (deepest.distance > -2 * kGraze) break;
        offset -= deepest.normal * deepest.distance;
    }
    return offset;
}

CapsuleMover::Result CapsuleMover::Move(const Vector3& motion) const {
    if (motion.y > 0) {
        const Vector3 risen = Travel(kZero, kUp, motion.y);
        return {SlideSideways(risen, Flat(motion)).offset, false};
    }

    const std::optional<float> groundHeight = Support(kZero);
    Result fallen = Fall(Walk(kZero, Flat(motion), groundHeight), -motion.y);
    if (fallen.grounded || !groundHeight) return fallen;

    // Running downhill or down stairs outruns gravity; stay on the ground rather than skip along it.
    const Vector3 lowered = Travel(fallen.offset, kDown, limits.stepHeight + std::min(fallen.offset.y, 0.0f));
    return Support(lowered) ? Result{lowered, true} : fallen;
}

Bounds CapsuleMover::BoundsAt(std::size_t obstacle) const {
    return obstacle < kKnown ? known.entries[obstacle].bounds : BoundsOf(obstacles[obstacle]);
}

Contact CapsuleMover::GapTo(std::size_t obstacle, const Capsule& placed, const Vector3& offset) const {
    if (obstacle >= kKnown) return Separation(placed, obstacles[obstacle]);
    Known& about = known.entries[obstacle];
    if (offset == kZero) {
        if (!about.gapAtStart) about.gapAtStart = Separation(placed, obstacles[obstacle]);
        return *about.gapAtStart;
    }
    // The same offset to the bit gives the same capsule, and so the same gap.
    if (!about.gapAtLast || !IsSameOffset(about.lastOffset, offset)) {
        about.lastOffset = offset;
        about.gapAtLast = Separation(placed, obstacles[obstacle]);
    }
    return *about.gapAtLast;
}

std::optional<Contact> CapsuleMover::FirstHit(const Vector3& from, const Vector3& direction, float length) const {
    const Capsule start = capsule.Moved(from);
    const Bounds swept = SweptBounds(start, direction, length);
    std::optional<Contact> first;
    for (std::size_t index = 0; index < obstacles.size(); ++index) {
        const Convex& obstacle = obstacles[index];
        if (!MayReach(swept, length, BoundsAt(index))) continue;
        const Contact gap = GapTo(index, start, from);
        if (first && IsFurtherThan(gap, *first)) continue;
        const auto hit = Sweep(start, direction, length, obstacle, kGraze, gap);
        if (hit && (!first || IsBefore(*hit, *first))) first = hit;
    }
    return first;
}

Vector3 CapsuleMover::Travel(const Vector3& from, const Vector3& direction, float length) const {
    if (length <= 0) return from;
    const auto hit = FirstHit(from, direction, length);
    return from + direction * (hit ? hit->distance : length);
}

std::optional<float> CapsuleMover::Support(const Vector3& offset) const {
    const Capsule placed = capsule.Moved(offset);
    const Bounds around = BoundsOf(placed);
    std::optional<float> height;
    for (std::size_t index = 0; index < obstacles.size(); ++index) {
        const Convex& obstacle = obstacles[index];
        if (Gap(around, BoundsAt(index)) > kSupportGap + kBoundsSlack) continue;
        const Contact contact = GapTo(index, placed, offset);
        if (contact.distance > kSupportGap || contact.normal.y < kLeastRimLean) continue;
        if (FlattestFaceAt(obstacle, contact) < limits.flatness) continue;
        height = std::max(height.value_or(contact.point.y), contact.point.y);
    }
    return height;
}

CapsuleMover::Slide CapsuleMover::SlideSideways(Vector3 offset, Vector3 motion) const {
    bool blocked = false;
    Vector3 wall(0);
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = Length(motion);
        if (length < kShortestMove) break;
        const auto hit = FirstHit(offset, motion / length, length);
        if (!hit) return {offset + motion, blocked};

        offset += motion * (hit->distance / length);
        motion *= 1 - hit->distance / length;
        if (hit->normal.y >= limits.flatness) {
            // A ramp costs no speed over the ground.
            motion.y = -Dot(Flat(motion), hit->normal) / hit->normal.y;
            continue;
        }

        // Anything steeper acts as an upright wall, so that pushing against it gains no height.
        blocked = true;
        const float lean = Length(Flat(hit->normal));
        if (lean < kShortestMove) break;
        const Vector3 normal = Flat(hit->normal) / lean;
        motion = Deflect(Flat(motion), normal, wall);
        wall = normal;
    }
    return {offset, blocked};
}

Vector3 CapsuleMover::Walk(const Vector3& from, const Vector3& motion, std::optional<float> groundHeight) const {
    const Slide slid = SlideSideways(from, motion);
    if (!slid.blocked || !groundHeight) return slid.offset;

    const Vector3 ahead = SlideSideways(Travel(from, kUp, limits.stepHeight), motion).offset;
    if (Dot(ahead - slid.offset, glm::normalize(motion)) < kWorthStepping) return slid.offset;

    const Vector3 landed = Travel(ahead, kDown, ahead.y - from.y);
    const std::optional<float> tread = Support(landed);
    return tread && *tread - *groundHeight <= limits.stepHeight + kStepTolerance ? landed : slid.offset;
}

CapsuleMover::Result CapsuleMover::Fall(Vector3 offset, float height) const {
    Vector3 motion = kDown * height;
    Vector3 slope(0);
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = Length(motion);
        // Wedged between steep faces counts as standing, or there would be no jumping out again.
        if (length < kShortestMove) return {offset, slide > 0 || Support(offset).has_value()};
        const auto hit = FirstHit(offset, motion / length, length);
        if (!hit) return {offset + motion, false};

        offset += motion * (hit->distance / length);
        if (Support(offset)) return {offset, true};
        if (length - hit->distance < kGraze) return {offset, false};
        motion = Deflect(motion * (1 - hit->distance / length), hit->normal, slope);
        if (motion.y > 0) return {offset, true};
        slope = hit->normal;
    }
    return {offset, true};
}

}  // namespace Torvane::Engine::Geometry
