/*
 * Keeps a Bullet rigid body in step with a Rigidbody and its transform. Rebuild joins the owner's
 * solid colliders into one compound shape around the centre of mass, and must have run before a
 * step or a joint. In a step, BeginStep takes over outside moves and turns gathered impulses into
 * velocities, RequestScenery lends nearby parts to the solver, and EndStep writes velocity and
 * pose back after the solver has run. `position` and `rotation` hold the pose last exchanged with
 * the transform, and `massOffset` leads from there to Bullet's origin.
 */
#include "engine/physics/dynamics/SimulatedBody.h"

#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

constexpr float kSleepSpeed = 0.15f;  ///< Slower than this and the next for two seconds, a body falls asleep.
constexpr float kSleepSpin = 0.3f;
constexpr float kSceneryMargin = 0.25f;
// Bullet takes a mass of 0 for a body that cannot move.
constexpr float kLeastMass = 1e-3f;
constexpr float kLeastRadius = 0.02f;
constexpr float kLeastGyration = 0.05f;  ///< Thinner bodies spin up faster than the solver can hold them.
constexpr float kMovedDistance = 1e-3f;  ///< Below these, a changed pose is rounding and not somebody's write.
// Compared with 1 - cos(half the angle), so it stands for a turn of about 0.16 degrees.
constexpr float kMovedTurn = 1e-6f;

}  // namespace

// Reshape marks the owner for a rebuild, which is what makes the Bullet body.
SimulatedBody::SimulatedBody(Solver& solver, Rigidbody& owner) : solver(solver), owner(owner) { owner.Reshape(); }

SimulatedBody::~SimulatedBody() {
    if (body) solver.World().removeRigidBody(body.get());
}

void SimulatedBody::Rebuild() {
    owner.reshaped = false;
    colliders = owner.GetComponentsInChildren<Collider>();
    std::erase_if(colliders, [&](const Ref<Collider>& collider) {
        // Colliders attached to another body, such as a child with its own Rigidbody, belong to
        // that one's form.
        return !collider->IsActiveAndEnabled() || collider->IsTrigger() || collider->AttachedRigidbody() != &owner;
    });
    // Speaks for the whole body in layer checks; null means that it has no form to collide with.
    tag.collider = colliders.empty() ? nullptr : colliders.front();
    wheels = owner.GetComponentsInChildren<WheelCollider>();
    joint = owner.GetComponent<RagdollJoint>();

    // The old body still refers to the compound that BuildForm replaces, so it leaves the world
    // first.
    if (body) solver.World().removeRigidBody(body.get());
    BuildForm();
    const float mass = std::max(owner.mass, kLeastMass);
    btVector3 inertia(0, 0, 0);
    if (!shapes.empty()) compound->calculateLocalInertia(mass, inertia);
    // A mass of 10 gets at least 0.025 about each axis. This also covers a body without shapes,
    // whose zero inertia Bullet would take as unable to turn.
    inertia.setMax(btVector3(1, 1, 1) * mass * kLeastGyration * kLeastGyration);

    body = std::make_unique<btRigidBody>(mass, nullptr, compound.get(), inertia);
    body->setWorldTransform(ToBullet(position + rotation * massOffset, rotation));
    // ApplyVelocities reads the world inertia, which setting the transform does not update.
    body->updateInertiaTensor();
    body->setUserPointer(&tag);
    body->setFriction(owner.friction);
    body->setSleepingThresholds(kSleepSpeed, kSleepSpin);
    body->setAngularFactor(owner.freezeRotation ? 0.0f : 1.0f);
    solver.World().addRigidBody(body.get());
}

void SimulatedBody::BuildForm() {
    const Transform& transform = owner.GetTransform();
    position = transform.Position();
    rotation = transform.Rotation();

    shapes.clear();
    Bounds bounds;
    for (const Ref<Collider>& collider : colliders) {
        for (const ColliderPart& part : CollisionWorld::Current().PartsOf(*collider)) {
            shapes.push_back(SolverShape::Convex(part.shape));
            bounds = Geometry::Joined(bounds, part.shape.GetBounds());
        }
    }
    // Must come before WorldCenterOfMass is asked, which falls back on `middle` when no centre is
    // set.
    owner.middle = bounds.Empty() ? kZero : transform.InverseTransformPoint(bounds.Center());
    massOffset = Inverse(rotation) * (owner.WorldCenterOfMass() - position);

    // The shapes come posed in the world; this moves them into a frame at the centre of mass,
    // turned like the object.
    const btTransform toBody = ToBullet(owner.WorldCenterOfMass(), rotation).inverse();
    compound = std::make_unique<btCompoundShape>(false);
    for (const SolverShape& shape : shapes) compound->addChildShape(toBody * shape.pose, shape.form.get());
    btVector3 min, max;
    compound->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    // Half the thinnest side: bounds of 2 by 1 by 0.4 give 0.2.
    innerRadius = std::max(size[size.minAxis()] / 2, kLeastRadius);
}

const Rigidbody* SimulatedBody::WantsJointWith() const {
    return joint && !constraint && joint->connectedBody != &owner ? joint->connectedBody.Get() : nullptr;
}

void SimulatedBody::Join(SimulatedBody& other) {
    // The pivot below is worked out from the noted poses, so both must match their transforms.
    FollowTransform();
    other.FollowTransform();
    // The middle one of Bullet's three angles must stay below a right angle, so it gets the sideways bend.
    const Quaternion frame = LookRotation(joint->axis, Cross(joint->axis, joint->swingAxis));
    const Vector3 pivotInOther = Inverse(other.rotation) * (position - other.position) - other.massOffset;
    auto limited = std::make_unique<btGeneric6DofSpring2Constraint>(
        *body, *other.body, ToBullet(-massOffset, frame), ToBullet(pivotInOther, joint->RestRotation() * frame));
    // In `frame`, x is the swing axis, y the third axis and z the bone's, hence the order of
    // swing, side and twist.
    limited->setAngularLowerLimit(btVector3(joint->swingLimits.x, -joint->sideLimit, joint->twistLimits.x) * kDegToRad);
    limited->setAngularUpperLimit(btVector3(joint->swingLimits.y, joint->sideLimit, joint->twistLimits.y) * kDegToRad);
    constraint = std::move(limited);
    // True stops the two joined bodies from colliding with each other.
    solver.World().addConstraint(constraint.get(), true);
}

void SimulatedBody::Unjoin() {
    if (!constraint) return;
    solver.World().removeConstraint(constraint.get());
    // A sleeping body would otherwise stay hanging where the joint had held it.
    body->activate(true);
    constraint.reset();
}

bool SimulatedBody::BeginStep(float seconds) {
    // Comes first because a moved transform sets `disturbed`, which is read below.
    FollowTransform();
    const auto isDriven = [](const Ref<WheelCollider>& wheel) { return wheel && wheel->motorTorque != 0; };
    if (owner.disturbed || std::ranges::any_of(wheels, isDriven)) body->activate(true);
    tag.collisions.clear();

    if (body->isActive()) {
        // The wheels add to the owner's impulses, which ApplyVelocities then spends in the same
        // step.
        DriveWheels(seconds);
        ApplyVelocities(seconds);
    }
    owner.disturbed = false;  // Only now: the push of its own wheels must not keep a parked car awake.
    return body->isActive();
}

void SimulatedBody::FollowTransform() {
    const Transform& transform = owner.GetTransform();
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    if (Distance(transform.Position(), position) < kMovedDistance &&
        1 - std::abs(glm::dot(transform.Rotation(), rotation)) < kMovedTurn) {
        return;
    }
    position = transform.Position();
    rotation = transform.Rotation();
    body->setCenterOfMassTransform(ToBullet(position + rotation * massOffset, rotation));
    owner.WakeUp();
}

void SimulatedBody::DriveWheels(float seconds) {
    if (!tag.collider) return;
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (!wheel || !wheel->IsActiveAndEnabled()) continue;
        wheel->Probe(*tag.collider);
        // Of 1200 kg on four wheels, each answers for 300. A disabled wheel still counts, so the
        // others do not take over its share.
        wheel->Push(owner, owner.mass / static_cast<float>(wheels.size()), seconds);
    }
}

void SimulatedBody::ApplyVelocities(float seconds) {
    // Gravity joins the other pushes here, so that a car on its springs comes to a true rest.
    const Vector3 fall = owner.useGravity ? CollisionWorld::Current().gravity * seconds : kZero;
    // The exchange empties the impulse, so that it acts in one step and not again in the next.
    const Vector3 velocity = owner.velocity + fall + std::exchange(owner.impulse, kZero) * body->getInvMass();
    const Vector3 spin = owner.angularVelocity + FromBullet(body->getInvInertiaTensorWorld() *
                                                            ToBullet(std::exchange(owner.angularImpulse, kZero)));
    // Dividing cannot turn the motion round, however strong the drag: at 5 per second over 0.02 s,
    // a speed of 10 becomes 10 / 1.1, about 9.1.
    body->setLinearVelocity(ToBullet(velocity / (1 + owner.drag * seconds)));
    body->setAngularVelocity(ToBullet(
        owner.freezeRotation ? kZero
                             : ClampLength(spin / (1 + owner.angularDrag * seconds), owner.maxAngularVelocity)));
}

bool SimulatedBody::IsScenery(const Collider& other) const {
    if (other.IsTrigger() || other.IsCharacter() || !tag.collider->CollidesWith(other)) return false;
    const Ref<Rigidbody> otherBody = other.AttachedRigidbody();
    // Other bodies that are enabled and not kinematic are simulated themselves, and so are no
    // scenery.
    return !otherBody || otherBody->IsKinematic() || !otherBody->IsActiveAndEnabled();
}

void SimulatedBody::RequestScenery(float seconds) {
    if (!tag.collider) return;
    btVector3 min, max;
    body->getAabb(min, max);
    // At a speed of 10 and a step of 0.02 s, the bounds grow by 0.25 + 0.2 = 0.45.
    const float reach = kSceneryMargin + body->getLinearVelocity().length() * seconds;
    const Bounds region = Geometry::Grown({FromBullet(min), FromBullet(max)}, reach);
    for (const ColliderPart* part : CollisionWorld::Current().Search(region, kAllLayers, CollisionWorld::Groups::Skip,
                                                                     CollisionWorld::Triggers::Exclude)) {
        if (!IsScenery(*part->collider)) continue;
        solver.Lend(*part);
        PreventTunnelling(*part, seconds);
    }
}

/// A body that would carry its centre through a surface within one step is slowed to arrive just before it, where
/// the next step finds the contact.
void SimulatedBody::PreventTunnelling(const ColliderPart& part, float seconds) {
    const Vector3 velocity = FromBullet(body->getLinearVelocity());
    const float travel = Length(velocity) * seconds;
    const float clearance = innerRadius / 2;
    // Also keeps `travel` above zero for the division below, since `innerRadius` has a least
    // value.
    if (travel < clearance) return;
    const auto hit =
        part.shape.Raycast(FromBullet(body->getCenterOfMassPosition()), Normalized(velocity), travel + clearance);
    // With a clearance of 0.1, a travel of 1 and a hit at 0.6, the speed is halved and the centre
    // stops 0.1 short. Later parts are tested against the slowed velocity.
    if (hit) body->setLinearVelocity(ToBullet(velocity * (std::max(hit->distance - clearance, 0.0f) / travel)));
}

/// The solver pushes a body out of others without giving it speed, so the push is what its velocity does not explain.
void SimulatedBody::LimitDepenetration(float seconds) {
    // `position` and `rotation` must still be those from before the solver's step, so EndStep
    // updates them afterwards.
    const Vector3 coasted = position + rotation * massOffset + FromBullet(body->getLinearVelocity()) * seconds;
    const Vector3 push = FromBullet(body->getCenterOfMassPosition()) - coasted;
    const float limit = owner.maxDepenetrationVelocity * seconds;
    // A push of 0.5 with a limit of 0.1 is taken back by 0.4.
    if (Length(push) > limit) body->translate(ToBullet(ClampLength(push, limit) - push));
}

void SimulatedBody::EndStep(float seconds) {
    LimitDepenetration(seconds);
    const bool wasSleeping = std::exchange(owner.sleeping, !body->isActive());
    owner.velocity = FromBullet(body->getLinearVelocity());
    owner.angularVelocity = FromBullet(body->getAngularVelocity());

    Transform& transform = owner.GetTransform();
    // A sleeper that stayed put needs no write. If its parent has just been moved, the position
    // differs and its own world pose is written back.
    if (wasSleeping && owner.sleeping && transform.Position() == position) return;
    const Quaternion turned = FromBullet(body->getOrientation());
    transform.SetPose(FromBullet(body->getCenterOfMassPosition()) - turned * massOffset, turned);
    // Read back from the transform, so that its rounding does not look like an outside move to
    // FollowTransform.
    position = transform.Position();
    rotation = transform.Rotation();
}

void SimulatedBody::Report(std::vector<Touch>& touches, std::vector<Ref<Collider>>& movers) {
    // Leaves `touching` as it was, so a contact that lasts through sleep is not reported as new on
    // waking.
    if (owner.sleeping) return;
    const std::vector<Ref<Collider>> before = std::exchange(touching, {});
    for (Collision& collision : tag.collisions) {
        // Noted before the collision is moved from below.
        touching.push_back(collision.collider);
        const bool isNew = std::ranges::count(before, collision.collider) == 0;
        touches.push_back({owner, std::move(collision), isNew});
    }
    movers.insert(movers.end(), colliders.begin(), colliders.end());
}

}  // namespace Torvane::Engine
