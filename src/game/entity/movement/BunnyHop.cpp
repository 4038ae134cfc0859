/*
 * Works out a body's next velocity from input and ground contact. FindGround stores a normal that
 * Step uses up, so it must be found anew before each step on the ground.
 */
#include "game/entity/movement/BunnyHop.h"

#include "engine/physics/Collision.h"
#include "game/entity/movement/Acceleration.h"

namespace Torvane {

Vector3 BunnyHop::Step(Vector3 velocity, Vector3 wish, bool onGround, bool jumps, float dt) {
    const Vector3 normal = std::exchange(groundNormal, kZero);
    if (disableBunnyHopping && onGround) velocity = ClampLength(velocity, groundLimit);
    // With the defaults, rising at 2 gives 8, while falling at -3 gives 6.
    if (jumps) velocity.y = (additiveJump ? std::max(velocity.y, 0.0f) : 0) + jumpHeight;

    const bool slidesUp = rampSlideLimit >= 0 && velocity.y > rampSlideLimit;
    if (!onGround || jumps || slidesUp) {
        velocity.y -= gravity * dt;
        Acceleration::InAir(velocity, wish, airLimit, airAcceleration * dt);
        return velocity;
    }

    // Removes the part of the wish that points into or out of the slope.
    const Vector3 alongGround = Cross(Cross(normal, wish), normal);
    if (Acceleration::OnGround(velocity, alongGround, groundLimit, groundAcceleration * dt) && clampGroundSpeed) {
        velocity = ClampLength(velocity, groundLimit);
    }
    return velocity * Acceleration::FrictionFactor(friction, dt);
}

bool BunnyHop::FindGround(const Engine::Collision& collision) {
    for (const Engine::ContactPoint& contact : collision.contacts) {
        // A flatter surface has a larger normal.y; 45 degrees requires more than about 0.707.
        if (contact.normal.y <= std::cos(slopeLimit * kDegToRad)) continue;
        groundNormal = contact.normal;
        return true;
    }
    return false;
}

}  // namespace Torvane
