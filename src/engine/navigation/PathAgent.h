#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Torvane::Engine {

class NavMesh;
class PathFollower;
namespace Physics {
struct NearbyScenery;
}

/// Walks its object over the navigation mesh to a destination, or as near to it as one can get, once a frame. It falls
/// when there is no ground under it, keeps a little distance from other agents and turns the way it walks.
///
/// Others may write its transform, and it goes on from there. Enabling it makes it start over without a destination.
class PathAgent final : public Component {
public:
    static void Describe(Fields<PathAgent>& fields);
    PathAgent();
    ~PathAgent() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// May be written every tick: the path is searched at most once in `repathInterval`.
    void SetDestination(Vector3 point);
    Vector3 Destination() const { return destination; }
    /// Turns it at once, and keeps it from turning back for a moment: whoever keeps aiming it can walk backwards.
    void Face(Quaternion facing);
    /// The destination is newer than the path.
    bool IsPathPending() const { return pathPending; }
    /// Along the path; infinite without one.
    float RemainingDistance() const { return remainingDistance; }
    /// Over the ground. Exactly zero once it has arrived, which is within `endReachedDistance` of the path's end.
    Vector3 Velocity() const { return velocity; }

    float maxSpeed = 4;
    float acceleration = 25;
    float rotationSpeed = 540;  ///< Degrees a second.
    float endReachedDistance = 0.2f;
    float radius = 0.4f;          ///< Two agents steer apart when their radii overlap.
    float repathInterval = 0.4f;  ///< Seconds.
    bool isStopped = false;       ///< Halts it; it keeps its path.

private:
    void ReadPose();
    void NoticeOutsideWrites();
    void Replan();
    void Walk(float seconds);
    Vector3 Avoidance(Vector3 heading) const;
    void Turn(float seconds);
    void KeepToGround(float seconds);

    std::unique_ptr<PathFollower> follower;
    std::unique_ptr<Physics::NearbyScenery> ground;  ///< What lies under it, for the ray that keeps it there.
    Vector3 destination{};
    bool hasDestination = false;
    bool pathPending = false;
    double nextPlanTime = 0;
    float remainingDistance = INFINITY;

    Vector3 position{};  ///< As the agent left its transform, like `rotation`.
    Quaternion rotation = kIdentity;
    std::uint32_t poseVersion = 0;
    Vector3 velocity{};
    float fallSpeed = 0;
    bool settled = false;  ///< It stands on the ground, and need not look for it until it moves.
    double holdRotationUntil = 0;
};

}  // namespace Torvane::Engine
