#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>

#include "engine/physics/Collision.h"
#include "engine/physics/geometry/BulletMath.h"
#include "engine/physics/world/Proxies.h"

namespace Torvane::Engine {

/// What the user pointer of every Bullet object leads to.
struct SolverTag {
    Ref<Collider> collider;  ///< Speaks for the whole object in the layer rules. Without one it touches nothing.
    std::vector<Collision> collisions;  ///< Of the last step; gathered for moving bodies only.
};

/// A shape as Bullet needs it, and where it lies in the world.
struct SolverShape {
    /// A surface keeps its triangles, which suits only what does not move.
    static SolverShape Exact(const Geometry::Shape& shape);
    /// A surface becomes its convex hull.
    static SolverShape Convex(const Geometry::Shape& shape);

    std::unique_ptr<btCollisionShape> form;
    btTransform pose;
};

/// Bullet's world. Besides the moving bodies it holds only the scenery near them, lent for a step at a time, so the
/// cost of a step does not grow with the map.
class Solver {
public:
    Solver();
    ~Solver();

    btDiscreteDynamicsWorld& World() { return world; }
    /// Makes the part an obstacle in the next step.
    void Lend(const ColliderPart& part);
    void Step(float seconds);

private:
    class LayerDispatcher final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* first, const btCollisionObject* second) override;
    };

    struct Scenery {
        SolverShape shape;
        SolverTag tag;
        btCollisionObject object;
        bool wanted = true;
    };

    void ReturnUnwantedScenery();
    void GatherCollisions();

    btDefaultCollisionConfiguration configuration;
    LayerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &constraints, &configuration};
    std::map<std::uint64_t, Scenery> scenery;  ///< By the part's revision.
};

}  // namespace Torvane::Engine
