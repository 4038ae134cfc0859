#include "engine/physics/CharacterController.h"

#include "engine/physics/geometry/CapsuleMover.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

using Geometry::CapsuleMover;

/// How much further than a move needs the scenery's triangles are gathered, so that the next moves find them at hand.
constexpr float kSceneryMargin = 1;

bool Contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

}  // namespace

/// What stands around a character. The parts of each layer, and the triangles of the scenery, come from a region
/// somewhat larger than a move needs: searching the world's trees and a surface's tree is much of what a move costs,
/// and the next moves, while they stay within that region, pick the same parts and triangles in the same order from
/// here. A layer's parts are kept while its tree stays as it was, and a surface is known by its part's revision, which
/// changes with its shape.
class CharacterController::Surroundings {
public:
    explicit Surroundings(CollisionWorld& world) : world(world) {}

    bool IsOf(const CollisionWorld& other) const { return &world == &other; }

    /// Fills `obstacles` with what can stop the character within some region, relative to its position: near the
    /// origin floats are finest, so the far corner of a map is walked as smoothly as its middle. Returns how deep below
    /// the ground the point `probe` lies.
    float Survey(const Collider& character, Vector3 position, const Bounds& reach, Vector3 probe,
                 std::vector<Geometry::Convex>& obstacles) {
        const Bounds region{reach.min + position, reach.max + position};
        float depthUnderGround = 0;
        obstacles.clear();
        ++survey;
        for (const ColliderPart* part : world.SearchSolidsAround(nearSolids, region)) {
            const Collider& other = *part->collider;
            if (&other == &character || other.IsTrigger() || !character.CollidesWith(other)) continue;
            if (std::holds_alternative<Geometry::Surface>(part->shape.form)) {
                CollectTriangles(*part, region, obstacles);
            } else {
                part->shape.Collect(region, obstacles);
            }
            depthUnderGround = std::max(depthUnderGround, part->shape.DepthUnderGround(position + probe));
        }
        for (Geometry::Convex& obstacle : obstacles) obstacle = Geometry::Moved(obstacle, -position);
        return depthUnderGround;
    }

private:
    struct Surface {
        std::uint64_t revision = 0;
        std::uint64_t lastSurvey = 0;
        Bounds region;  ///< Every triangle that reaches into it is in the list.
        /// Only the triangles: their bounds are quicker to work out again than to fetch, since most moves find this
        /// list cold after the server's sleep.
        std::vector<Geometry::Triangle> triangles;
    };

    /// Appends what the part's surface has within the region, as `Shape::Collect` would.
    void CollectTriangles(const ColliderPart& part, const Bounds& region, std::vector<Geometry::Convex>& pieces) {
        Surface& surface = Find(part.revision);
        if (surface.revision != part.revision || !Contains(surface.region, region)) {
            surface.revision = part.revision;
            surface.region = Geometry::Grown(region, kSceneryMargin);
            gathered.clear();
            part.shape.Collect(surface.region, gathered);
            surface.triangles.clear();
            for (const Geometry::Convex& piece : gathered)
                surface.triangles.push_back(std::get<Geometry::Triangle>(piece));
        }
        for (const Geometry::Triangle& triangle : surface.triangles) {
            if (Geometry::Overlap(region, Geometry::BoundsOf(triangle))) pieces.emplace_back(triangle);
        }
    }

    /// The surface of that revision, or else one that this survey has not used, to be filled anew.
    Surface& Find(std::uint64_t revision) {
        Surface* spare = nullptr;
        for (Surface& surface : surfaces) {
            if (surface.revision == revision) return Use(surface);
            if (surface.lastSurvey != survey) spare = &surface;
        }
        return Use(spare ? *spare : surfaces.emplace_back());
    }

    Surface& Use(Surface& surface) {
        surface.lastSurvey = survey;
        return surface;
    }

    CollisionWorld& world;                    ///< Revisions are those of this world.
    std::vector<NearLayerSolids> nearSolids;  ///< The parts around the character, by layer.
    std::uint64_t survey = 0;
    std::vector<Surface> surfaces;           ///< As many as a character has had around it at once.
    std::vector<Geometry::Convex> gathered;  ///< Kept for its capacity.
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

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
    if (!surroundings || !surroundings->IsOf(world)) surroundings = std::make_unique<Surroundings>(world);
    Geometry::Capsule capsule = Turned(kIdentity);
    capsule.radius += skinWidth;
    const CapsuleMover::Limits limits{stepOffset, std::cos(slopeLimit * kDegToRad)};
    const Bounds reach = CapsuleMover::Reach(capsule, limits, motion);

    // Nothing that Survey calls can move another character, so the world's buffer is free until the triggers below.
    std::vector<Geometry::Convex>& obstacles = world.moverObstacles;
    Vector3 position = GetTransform().Position();
    float depthUnderGround = surroundings->Survey(*this, position, reach, capsule.a, obstacles);
    const auto shift = [&](Vector3 offset) {
        if (offset == kZero) return;
        position += offset;
        depthUnderGround = surroundings->Survey(*this, position, reach, capsule.a, obstacles);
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
