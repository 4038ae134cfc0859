#pragma once

#include "game/core/Prelude.h"

namespace Torvane::Engine {
struct Collision;
}

namespace Torvane {

/// The tuning and the velocity rules of a rigid body that runs, strafes and hops. Speeds are units a second.
struct BunnyHop {
    /// Declares the tuning as fields of the component that derives from this.
    template <class Owner>
    static void DescribeTuning(Engine::Fields<Owner>& fields) {
        fields("groundAcceleration", &Owner::groundAcceleration);
        fields("airAcceleration", &Owner::airAcceleration);
        fields("groundLimit", &Owner::groundLimit);
        fields("airLimit", &Owner::airLimit);
        fields("gravity", &Owner::gravity);
        fields("friction", &Owner::friction);
        fields("jumpHeight", &Owner::jumpHeight);
        fields("rampSlideLimit", &Owner::rampSlideLimit);
        fields("slopeLimit", &Owner::slopeLimit);
        fields("additiveJump", &Owner::additiveJump);
        fields("clampGroundSpeed", &Owner::clampGroundSpeed);
        fields("disableBunnyHopping", &Owner::disableBunnyHopping);
    }

    /// The velocity after `dt` seconds of wanting to go along the unit `wish`. Forgets the ground, which the next
    /// physics step reports anew.
    Vector3 Step(Vector3 velocity, Vector3 wish, bool onGround, bool jumps, float dt);
    /// Takes the first contact that is flat enough as the ground; false when none is.
    bool FindGround(const Engine::Collision& collision);

    float groundAcceleration = 100;
    float airAcceleration = 100;
    float groundLimit = 12;
    float airLimit = 1;
    float gravity = 16;
    float friction = 6;
    float jumpHeight = 6;      ///< The upward speed that a jump adds.
    float rampSlideLimit = 5;  ///< Rising faster than this counts as flying; negative switches that off.
    float slopeLimit = 45;     ///< Degrees.
    bool additiveJump = true;  ///< A jump adds to a rising speed instead of replacing it.
    bool clampGroundSpeed = false;
    bool disableBunnyHopping = false;
    Vector3 groundNormal{};
};

}  // namespace Torvane
