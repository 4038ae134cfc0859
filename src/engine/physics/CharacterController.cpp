#include "engine/physics/CharacterController.h"

#include "engine/physics/geometry/CapsuleMover.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

using Geometry::CapsuleMover;

/// What can stop a character within some region, relative to its position: near the origin floats are finest, so the
/// far corner of a map is walked as smoothly as its middle.
struct Surroundings {
    std::vector<Geometry::Convex> obstacles;
    float depthUnderGround = 0;  ///< Of the point that was asked about.
};

Surroundings Survey(CollisionWorld& world, const Collider& character, Vector3 position, const Bounds& reach,
                    Vector3 probe) {
    constexpr std::size_t kUsualObstacles = 16;
    const Bounds region{reach.min + position, reach.max + position};
    Surroundings found;
    found.obstacles.reserve(kUsualObstacles);
    for (const ColliderPart* part : world.Search(region, kAllLayers, CollisionWorld::Groups::Skip)) {
        const Collider& other = *part->collider;
        if (&other == &character || other.IsTrigger() || !character.CollidesWith(other)) continue;
        part->shape.Collect(region, found.obstacles);
        found.depthUnderGround = std::max(found.depthUnderGround, part->shape.DepthUnderGround(position + probe));
    }
    for (Geometry::Convex& obstacle : found.obstacles) obstacle = Geometry::Moved(obstacle, -position);
    return found;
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

    Vector3 position = GetTransform().Position();
    Surroundings around = Survey(world, *this, position, reach, capsule.a);
    const auto shift = [&](Vector3 offset) {
        if (offset == kZero) return;
        position += offset;
        around = Survey(world, *this, position, reach, capsule.a);
    };
    if (around.depthUnderGround > 0) shift(kUp * (around.depthUnderGround + capsule.radius));
    shift(CapsuleMover(capsule, limits, around.obstacles).Escape());

    const CapsuleMover::Result moved = CapsuleMover(capsule, limits, around.obstacles).Move(motion);
    grounded = moved.grounded;
    GetTransform().SetPosition(position + moved.offset);
    world.UpdateTriggers(*this, CollisionWorld::Groups::Skip);
}

void CharacterController::BuildShapes(std::vector<Geometry::Shape>& shapes) const {
    shapes.push_back({Turned(kIdentity).Moved(GetTransform().Position())});
}

}  // namespace Torvane::Engine
