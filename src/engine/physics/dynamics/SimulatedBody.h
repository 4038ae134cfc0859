#pragma once

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/dynamics/Solver.h"

namespace Torvane::Engine {

/// Bullet's side of one moving Rigidbody, which it never outlives. The component holds the state between steps; this
/// carries it to the solver and back.
class SimulatedBody {
public:
    struct Touch {
        Ref<Rigidbody> body;
        Collision collision;
        bool isNew = false;
    };

    SimulatedBody(Solver& solver, Rigidbody& owner);
    ~SimulatedBody();

    Rigidbody& Owner() const { return owner; }

    bool NeedsRebuild() const { return owner.reshaped; }
    /// Works out form, mass, wheels and joint from the objects as they are now. No joint may hold it.
    void Rebuild();

    /// The body that its joint names, while the two are not joined.
    const Rigidbody* WantsJointWith() const;
    void Join(SimulatedBody& other);
    bool IsJoinedTo(const SimulatedBody& other) const {
        return constraint && &constraint->getRigidBodyB() == other.body.get();
    }
    void Unjoin();

    /// Takes over what was done to the component since the last step. False while the body sleeps.
    bool BeginStep(float seconds);
    void RequestScenery(float seconds);
    void EndStep(float seconds);
    /// Appends what an awake body touched, and its colliders for the trigger tests.
    void Report(std::vector<Touch>& touches, std::vector<Ref<Collider>>& movers);

private:
    void BuildForm();
    void FollowTransform();
    void DriveWheels(float seconds);
    void LimitDepenetration(float seconds);
    void ApplyVelocities(float seconds);
    bool IsScenery(const Collider& other) const;
    void PreventTunnelling(const ColliderPart& part, float seconds);

    Solver& solver;
    Rigidbody& owner;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<WheelCollider>> wheels;
    Ref<RagdollJoint> joint;

    std::vector<SolverShape> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;  ///< Its origin is the centre of mass.
    std::unique_ptr<btTypedConstraint> constraint;
    SolverTag tag;
    std::vector<Ref<Collider>> touching;

    Vector3 massOffset{};   ///< From the transform to the centre of mass, in the transform's axes.
    float innerRadius = 0;  ///< Half of its smallest extent.
    Vector3 position{};     ///< As the last step left the transform, like `rotation`.
    Quaternion rotation = kIdentity;
};

}  // namespace Torvane::Engine
