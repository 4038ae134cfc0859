#include "engine/navigation/PathAgent.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathFollower.h"
#include "engine/physics/NearbyScenery.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine {
namespace {

constexpr float kGroundTolerance = NavigationWorld::kGroundTolerance;
constexpr float kWrittenDistance = 1e-3f;  ///< Below this, a changed position is rounding and not somebody's write.
constexpr float kRotationHold = 0.3f;      ///< Seconds that a rotation from outside stands.
constexpr float kSameDestination = 0.01f;
constexpr float kArrivalSlack = 1e-3f;
constexpr float kStepDown = 0.5f;  ///< Ground this near is followed rather than fallen to.
constexpr float kMeshHeightError = 3;
constexpr float kPartialReplanRange = 10;
constexpr float kSidestep = 0.5f;         ///< Agents that meet head-on both give way to the right.
constexpr float kAvoidanceHeight = 1.5f;  ///< Those further above or below are on another floor.

}  // namespace

void PathAgent::Describe(Fields<PathAgent>& fields) {
    fields("maxSpeed", &PathAgent::maxSpeed);
    fields("acceleration", &PathAgent::acceleration);
    fields("rotationSpeed", &PathAgent::rotationSpeed);
    fields("endReachedDistance", &PathAgent::endReachedDistance);
    fields("radius", &PathAgent::radius);
    fields("repathInterval", &PathAgent::repathInterval);
}

PathAgent::PathAgent() : ground(std::make_unique<Physics::NearbyScenery>()) {}

PathAgent::~PathAgent() = default;

void PathAgent::OnEnable() {
    NavigationWorld::Current().agents.emplace_back(*this);
    ReadPose();
}

void PathAgent::OnDisable() {
    std::erase(NavigationWorld::Current().agents, this);
    follower.reset();
    ground->Clear();
    hasDestination = pathPending = settled = false;
    nextPlanTime = fallSpeed = 0;
    remainingDistance = INFINITY;
    velocity = kZero;
}

void PathAgent::SetDestination(Vector3 point) {
    if (!IsFinite(point) || (hasDestination && Distance(point, destination) < kSameDestination)) return;
    destination = point;
    hasDestination = pathPending = true;
}

void PathAgent::Face(Quaternion facing) {
    GetTransform().SetRotation(facing);
    holdRotationUntil = Time::Now() + kRotationHold;
}

void PathAgent::Update() {
    const float seconds = Time::Delta();
    if (seconds <= 0) return;
    NoticeOutsideWrites();
    if (settled && pathPending && Time::Now() >= nextPlanTime) Replan();
    if (settled) Walk(seconds);
    if (settled && velocity == kZero) return;

    Turn(seconds);
    KeepToGround(seconds);
    GetTransform().SetPose(position, rotation);
    ReadPose();
}

void PathAgent::ReadPose() {
    position = GetTransform().Position();
    rotation = GetTransform().Rotation();
    poseVersion = GetTransform().Version();
}

void PathAgent::NoticeOutsideWrites() {
    if (GetTransform().Version() == poseVersion) return;
    if (Distance(GetTransform().Position(), position) > kWrittenDistance) {
        follower.reset();
        remainingDistance = INFINITY;
        pathPending = hasDestination;
        settled = false;
    }
    ReadPose();
}

void PathAgent::Replan() {
    pathPending = false;
    nextPlanTime = Time::Now() + repathInterval;
    if (!follower) {
        const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
        const std::optional<NavMesh::Place> start = mesh ? mesh->Nearest(position) : std::nullopt;
        if (!start) return;
        follower = std::make_unique<PathFollower>(mesh, *start);
    }
    follower->Plan(destination);
    remainingDistance = follower->Look().remaining;
}

void PathAgent::Walk(float seconds) {
    if (!follower || isStopped || remainingDistance <= endReachedDistance) {
        velocity = kZero;
        return;
    }

    const PathFollower::Heading heading = follower->Look();
    const Vector3 toCorner = Flat(heading.corner - follower->Position());
    const float left = heading.remaining - endReachedDistance + kArrivalSlack;
    const float speed = std::min({maxSpeed, Length(velocity) + acceleration * seconds,
                                  std::sqrt(2 * acceleration * std::max(left, 0.0f)), left / seconds});
    // Near the goal it no longer gives way, or two agents with one goal would circle it for ever.
    const Vector3 straight = Normalized(toCorner);
    const Vector3 direction = left > 2 * radius ? Normalized(straight + Avoidance(straight)) : straight;
    const float stride = std::min(speed * seconds, Length(toCorner));
    follower->Move(direction * stride);

    velocity = direction * speed;
    remainingDistance = stride >= left - kArrivalSlack ? follower->Look().remaining : heading.remaining - stride;
    if (follower->IsPartial() && remainingDistance < kPartialReplanRange + endReachedDistance) pathPending = true;
    // The mesh smooths over dips and humps, so the height follows the ground and is only kept near the mesh's.
    const Vector3 onMesh = follower->Position();
    position = {onMesh.x, Clamp(position.y, onMesh.y - kMeshHeightError, onMesh.y + kMeshHeightError), onMesh.z};
}

Vector3 PathAgent::Avoidance(Vector3 heading) const {
    Vector3 push = kZero;
    for (const Ref<PathAgent>& other : NavigationWorld::Current().agents) {
        const Vector3 away = position - other->position;
        const float room = 1.5f * (radius + other->radius);
        if (other == this || SqrLength(Flat(away)) > room * room || std::abs(away.y) > kAvoidanceHeight) continue;
        const float urgency = 1 - Length(Flat(away)) / room;
        push += (Normalized(Flat(away)) + Cross(kUp, heading) * kSidestep) * urgency;
    }
    // Only sideways, so that a crowd in a doorway still gets through.
    return ProjectOnPlane(push, heading) * 2.0f;
}

void PathAgent::Turn(float seconds) {
    if (velocity == kZero || Time::Now() < holdRotationUntil) return;
    rotation = RotateTowards(rotation, LookRotation(velocity), rotationSpeed * seconds);
}

void PathAgent::KeepToGround(float seconds) {
    // Its own layer is that of other walkers and of what they carry.
    const int layer = GetGameObject().Layer();
    const LayerMask mask = Physics::CollisionMask(layer) & (layer == 0 ? kAllLayers : ~LayerMask::Of(layer));

    // On a path the mesh carries it, even over a crack; off one, it falls.
    fallSpeed = settled ? 0 : fallSpeed - Physics::Gravity().y * seconds;
    const float below = settled ? kGroundTolerance : std::max(fallSpeed * seconds, kStepDown);
    if (const auto hit = Physics::RaycastScenery(position + kUp * kGroundTolerance, kDown, kGroundTolerance + below,
                                                 mask, ground.get())) {
        position.y = hit->point.y;
        settled = true;
    } else if (!settled) {
        position.y -= fallSpeed * seconds;
    }
}

}  // namespace Torvane::Engine
