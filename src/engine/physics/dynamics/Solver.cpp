/*
 * Runs the moving bodies and the static parts lent to them through Bullet, one step at a time.
 * Lend() registers a part under its revision or marks it as still wanted; Step() drops what was
 * not lent again, simulates, then turns Bullet's contact manifolds into the Collision lists of the
 * bodies' tags. The ShapeOf overloads turn geometry into Bullet shapes with their poses in the
 * world. Every object in the world needs a SolverTag as its user pointer, because the layer test
 * and the gathering of contacts read it unchecked.
 */
#include "engine/physics/dynamics/Solver.h"

#include "engine/physics/geometry/TriangleSet.h"

namespace Torvane::Engine {
namespace {

constexpr int kIterations = 16;        ///< More than the usual 10, or ragdolls come apart at the joints.
constexpr float kMargin = 0.01f;       ///< Bullet's own 4 cm would be more than half of a magazine.
constexpr float kTouchingGap = 0.02f;  ///< Bullet keeps contacts for a while after they have opened.
constexpr float kPartingSpeed = 1;
constexpr int kPooledPairs = 256;  ///< More come from the heap.

/// Lets Bullet see a surface's triangles, in world space.
class SurfaceShape final : public btConcaveShape {
public:
    explicit SurfaceShape(Geometry::Shape surface) : surface(std::move(surface)) {
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;  // The custom type is taken for a distance field.
    }

    // Bullet asks with a box in the object's own space, which is world space here because a
    // surface's pose is the identity. The index starts at 0 in each query, so it does not identify
    // a triangle from one query to the next.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
        std::vector<Geometry::Convex> pieces;
        surface.Collect({FromBullet(min), FromBullet(max)}, pieces);
        int index = 0;
        for (const Geometry::Convex& piece : pieces) {
            const auto& triangle = std::get<Geometry::Triangle>(piece);
            btVector3 corners[] = {ToBullet(triangle.a), ToBullet(triangle.b), ToBullet(triangle.c)};
            callback->processTriangle(corners, 0, index++);
        }
    }

    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        const Bounds bounds = surface.GetBounds();
        btTransformAabb(ToBullet(bounds.min), ToBullet(bounds.max), kMargin, pose, min, max);
    }

    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Surface"; }

private:
    Geometry::Shape surface;
    btVector3 scaling{1, 1, 1};
};

// btCapsuleShape runs along its own Y and takes the distance between the two end centres, not the
// full height: ends 2 apart with radius 0.5 make a capsule 3 long. Coinciding ends give no
// direction to turn to, so the rotation stays the identity and the form is a sphere.
SolverShape ShapeOf(const Geometry::Capsule& capsule) {
    const Vector3 axis = capsule.b - capsule.a;
    const Quaternion rotation = Normalized(axis) == kZero ? kIdentity : FromToRotation(kUp, axis);
    return {std::make_unique<btCapsuleShape>(capsule.radius, Length(axis)),
            ToBullet((capsule.a + capsule.b) / 2.0f, rotation)};
}

SolverShape ShapeOf(const Geometry::Box& box) {
    // Bullet keeps a box's margin inside its half sizes. A flat side is thickened to kMargin, or
    // what is left within the margin would be negative.
    auto form = std::make_unique<btBoxShape>(ToBullet(glm::max(box.halfSize, kMargin)));
    form->setMargin(kMargin);
    form->initializePolyhedralFeatures();  // Or it would meet a triangle one corner a step, and tumble on landing.
    return {std::move(form), ToBullet(box.center, LookRotation(box.axes[2], box.axes[1]))};
}

SolverShape ShapeOf(const Geometry::Surface& surface) {
    return {std::make_unique<SurfaceShape>(Geometry::Shape{surface}), btTransform::getIdentity()};
}

SolverTag& TagOf(const btCollisionObject* object) { return *static_cast<SolverTag*>(object->getUserPointer()); }

// Keeps one Collision per touched collider, however many manifolds and points the pair has. It
// only adds, so a list that is not emptied between steps would still hold the old contacts.
void Note(const btCollisionObject* object, const btCollisionObject* other, const ContactPoint& contact) {
    if (object->isStaticObject()) return;
    std::vector<Collision>& collisions = TagOf(object).collisions;
    const Ref<Collider>& collider = TagOf(other).collider;
    const auto known = std::ranges::find(collisions, collider, &Collision::collider);
    (known != collisions.end() ? *known : collisions.emplace_back(Collision{collider})).contacts.push_back(contact);
}

/// Contacts are found before the bodies move, so one that has just jumped would still seem to stand.
bool IsParting(const btPersistentManifold& pair, const btManifoldPoint& point) {
    // The normal points from body 1 to body 0, so a positive product means that they separate. A
    // body leaving the floor at 3 passes the limit of 1, but counts as touching if the solver had
    // to push at this point. The interpolation velocity is used because plain collision objects,
    // such as scenery, have it too.
    const btVector3 apart =
        pair.getBody0()->getInterpolationLinearVelocity() - pair.getBody1()->getInterpolationLinearVelocity();
    return point.getAppliedImpulse() == 0 && apart.dot(point.m_normalWorldOnB) > kPartingSpeed;
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

}  // namespace

SolverShape SolverShape::Exact(const Geometry::Shape& shape) {
    return std::visit([](const auto& form) { return ShapeOf(form); }, shape.form);
}

// The points are stored relative to the centre of the bounds and the pose puts them back: points
// from 10 to 12 along an axis become -1 to 1 around 11.
SolverShape SolverShape::Convex(const Geometry::Shape& shape) {
    const auto* surface = std::get_if<Geometry::Surface>(&shape.form);
    if (!surface) return Exact(shape);

    const Vector3 center = shape.GetBounds().Center();
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& point : surface->triangles->Points()) {
        // With false the hull does not work out its bounds again for each point. recalcLocalAabb()
        // does so once, after setMargin(), since the cached bounds include the margin.
        hull->addPoint(ToBullet(Vector3(surface->toWorld * Vector4(point, 1)) - center), false);
    }
    hull->optimizeConvexHull();
    hull->setMargin(kMargin);
    hull->recalcLocalAabb();
    return {std::move(hull), ToBullet(center, kIdentity)};
}

bool Solver::LayerDispatcher::needsCollision(const btCollisionObject* first, const btCollisionObject* second) {
    const Ref<Collider>& a = TagOf(first).collider;
    const Ref<Collider>& b = TagOf(second).collider;
    return btCollisionDispatcher::needsCollision(first, second) && a && b && a->CollidesWith(*b);
}

Solver::Solver() : configuration(SmallPools()) {
    world.setGravity({0, 0, 0});  // Each body has its own.
    // Only active objects get new bounds in a step, which leaves out the scenery that Lend() puts
    // to sleep.
    world.setForceUpdateAllAabbs(false);
    world.getDispatchInfo().m_enableSatConvex = true;  // Uses the polyhedral features of boxes.
    world.getSolverInfo().m_numIterations = kIterations;
}

// The map is declared after the world and so destroyed before it, while the world's destructor
// still visits its objects.
Solver::~Solver() {
    for (auto& [revision, piece] : scenery) world.removeCollisionObject(&piece.object);
}

void Solver::Lend(const ColliderPart& part) {
    // Bullet keeps pointers to the shape, tag and object inside the entry. A std::map leaves them
    // in place when other parts come and go.
    const auto [entry, isNew] = scenery.try_emplace(part.revision);
    Scenery& piece = entry->second;
    piece.wanted = true;
    if (!isNew) return;

    piece.shape = SolverShape::Exact(part.shape);
    piece.tag.collider = part.collider;
    piece.object.setCollisionShape(piece.shape.form.get());
    piece.object.setWorldTransform(piece.shape.pose);
    piece.object.setUserPointer(&piece.tag);
    piece.object.setFriction(1);  // The two sides' values are multiplied; the body's decides.
    piece.object.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&piece.object);
}

void Solver::Step(float seconds) {
    ReturnUnwantedScenery();
    // With 0 substeps Bullet makes a single step of exactly this length instead of dividing it
    // into fixed ones.
    world.stepSimulation(seconds, 0);
    GatherCollisions();
}

void Solver::ReturnUnwantedScenery() {
    for (auto entry = scenery.begin(); entry != scenery.end();) {
        // Reading the flag also clears it, so each loan lasts for one step: a part lent before
        // step 1 and not again is removed as step 2 begins.
        if (std::exchange(entry->second.wanted, false)) {
            ++entry;
        } else {
            world.removeCollisionObject(&entry->second.object);
            entry = scenery.erase(entry);
        }
    }
}

void Solver::GatherCollisions() {
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& pair = *dispatcher.getManifoldByIndexInternal(index);
        for (int contact = 0; contact < pair.getNumContacts(); ++contact) {
            const btManifoldPoint& point = pair.getContactPoint(contact);
            if (point.getDistance() > kTouchingGap || IsParting(pair, point)) continue;
            const Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // Each side gets the point on the other's surface and a normal that points towards
            // itself, hence the changed sign for body 1.
            Note(pair.getBody0(), pair.getBody1(), {FromBullet(point.getPositionWorldOnB()), normal});
            Note(pair.getBody1(), pair.getBody0(), {FromBullet(point.getPositionWorldOnA()), -normal});
        }
    }
}

}  // namespace Torvane::Engine
