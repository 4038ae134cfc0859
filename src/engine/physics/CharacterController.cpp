#include "engine/physics/CharacterController.h"

#include "engine/physics/geometry/CapsuleMover.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

using Geometry::CapsuleMover;

/// Fills `obstacles` with what can stop a character within some region, relative to its position: near the origin
/// floats are finest, so the far corner of a map is walked as smoothly as its middle. Returns how deep below the ground
/// the point `probe` lies.
float Survey(CollisionWorld& world, const Collider& character, Vector3 position, const Bounds& reach, Vector3 probe,
             std::vector<Geometry::Convex>& obstacles) {
    const Bounds region{reach.min + position, reach.max + position};
    float depthUnderGround = 0;
    obstacles.clear();
    for (const ColliderPart* part :
         world.Search(region, kAllLayers, CollisionWorld::Groups::Skip, CollisionWorld::Triggers::Exclude)) {
        const Collider& other = *part->collider;
        if (&other == &character || other.IsTrigger() || !character.CollidesWith(other)) continue;
        part->shape.Collect(region, obstacles);
        depthUnderGround = std::max(depthUnderGround, part->shape.DepthUnderGround(position + probe));
    }
    for (Geometry::Convex& obstacle : obstacles) obstacle = Geometry::Moved(obstacle, -position);
    return depthUnderGround;
}

}  // namespace

void CharacterController::Describe(Fields<CharacterController>& fields) {
    fields.Inherit<CapsuleCollider>();
    fields("slopeLimit", &CharacterController::slopeLimit);
    fields("stepOffset", &CharacterController::stepOffset);
    fields("skinWidth", &CharacterController::skinWidth);
}

void CharacterController::OnDisable() {
    CollisionWorld::LeaveTriggers(*this);
    CapsuleCollider::OnDisable();
}

void CharacterController::Move(Vector3 motion) {
    if (!Proxy() || !IsFinite(motion)) return;
    CollisionWorld& world = Proxy()->world;
    Geometry::Capsule capsule = Turned(kIdentity);
    capsule.radius += skinWidth;
    const CapsuleMover::Limits limits{stepOffset, std::cos(slopeLimit * kDegToRad)};
    const Bounds reach = CapsuleMover::Reach(capsule, limits, motion);

    // Nothing that Survey calls can move another character, so the world's buffer is free until the triggers below.
    std::vector<Geometry::Convex>& obstacles = world.moverObstacles;
    Vector3 position = GetTransform().Position();
    float depthUnderGround = Survey(world, *this, position, reach, capsule.a, obstacles);
    const auto shift = [&](Vector3 offset) {
        if (offset == kZero) return;
        position += offset;
        depthUnderGround = Survey(world, *this, position, reach, capsule.a, obstacles);
    };
    if (depthUnderGround > 0) shift(kUp * (depthUnderGround + capsule.radius));
    CapsuleMover mover(capsule, limits, obstacles);
    if (const Vector3 out = mover.Escape(); out != kZero) {
        shift(out);
        mover = CapsuleMover(capsule, limits, obstacles);
    }

    const CapsuleMover::Result moved = mover.Move(motion);
    grounded = moved.grounded;
    GetTransform().SetPosition(position + moved.offset);
    world.UpdateTriggers(*this, CollisionWorld::Groups::Skip);
}

void CharacterController::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    shapes.push_back({Turned(kIdentity).Moved(GetTransform().Position())});
}

}  // namespace Torvane::Engine
