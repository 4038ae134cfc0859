#pragma once

#include "engine/physics/geometry/Convex.h"

#include <array>
#include <span>

namespace Torvane::Engine::Geometry {

/// Collide-and-slide for an upright capsule among fixed obstacles. The outcome depends on the set of obstacles and not
/// on their order, so a server and a client whose worlds were built up differently agree to the bit.
class CapsuleMover {
public:
    struct Limits {
        float stepHeight = 0;
        float flatness = 0;  ///< The least upward part of the normal of ground that can be walked on.
    };

    struct Result {
        Vector3 offset{};
        bool grounded = false;
    };

    /// `capsule` includes the skin, and its lower end is `a`.
    CapsuleMover(const Capsule& capsule, const Limits& limits, std::span<const Convex> obstacles);

    /// The region in which obstacles can matter to a move.
    static Bounds Reach(const Capsule& capsule, const Limits& limits, const Vector3& motion);

    /// The shortest way out of the obstacle that the capsule is deepest in, repeated; zero when it is free.
    Vector3 Escape() const;

    /// Rises, goes sideways (over a step if one is in the way), then falls or follows the ground downhill.
    Result Move(const Vector3& motion) const;

private:
    struct Slide {
        Vector3 offset{};
        bool blocked = false;
    };

    Bounds BoundsAt(std::size_t obstacle) const;
    /// The gap to an obstacle from the capsule placed at `offset`.
    Contact GapTo(std::size_t obstacle, const Capsule& placed, const Vector3& offset) const;
    std::optional<Contact> FirstHit(const Vector3& from, const Vector3& direction, float length) const;
    Vector3 Travel(const Vector3& from, const Vector3& direction, float length) const;
    /// The height of the highest walkable point that carries the capsule.
    std::optional<float> Support(const Vector3& offset) const;

    Slide SlideSideways(Vector3 offset, Vector3 motion) const;
    Vector3 Walk(const Vector3& from, const Vector3& motion, std::optional<float> groundHeight) const;
    Result Fall(Vector3 offset, float height) const;

    /// What is worked out once about an obstacle and asked many times.
    struct Known {
        Bounds bounds;
        /// The escape, the test for ground and the first sweeps all start where the capsule stands.
        std::optional<Contact> gapAtStart;
        /// A sweep often starts where the last one stopped, or where the ground was just looked for.
        std::optional<Contact> gapAtLast;
        Vector3 lastOffset{};
    };
    /// As many obstacles as a character usually has around it; those beyond are worked out each time.
    static constexpr std::size_t kKnown = 64;

    Capsule capsule;
    Limits limits;
    std::span<const Convex> obstacles;
    /// Holds entries only for the obstacles that there are, so that a move among a few pays for no more.
    union KnownStore {
        KnownStore() {}  // NOLINT(modernize-use-equals-default): a defaulted one would make every entry.
        std::array<Known, kKnown> entries;
    };
    mutable KnownStore known;
};

}  // namespace Torvane::Engine::Geometry
