#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

namespace Geometry {
struct Shape;
}
class CollisionWorld;
class Rigidbody;
struct ColliderProxy;

/// A form that queries hit and, unless it is a trigger, that bodies and characters collide with. It follows its
/// transform, and costs nothing while that stands still.
///
/// A trigger reports the character controllers and the moving bodies that enter and leave it, to its own object and to
/// theirs. Two triggers never report each other.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);
    Collider();
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    int Layer() const { return GetGameObject().Layer(); }
    /// The nearest body on its object or above it.
    Ref<Rigidbody> AttachedRigidbody() const;
    /// In the world; empty while it is disabled.
    Bounds GetBounds() const;
    /// By the collision matrix, as overridden by both colliders and their bodies.
    bool CollidesWith(const Collider& other) const;
    virtual bool IsCharacter() const { return false; }

    LayerMask excludeLayers;  ///< Never met, whatever the matrix says.
    LayerMask includeLayers;  ///< Met, whatever the matrix says.
    /// When one collider includes and the other excludes, the higher one decides; on a tie they do not meet.
    int layerOverridePriority = 0;

protected:
    /// Appends its pieces, in world space.
    virtual void BuildShapes(std::vector<Geometry::Shape>& shapes) const = 0;
    /// To be called when BuildShapes would answer differently for the same transform.
    void OnShapeChanged();
    /// Null while it is disabled.
    ColliderProxy* Proxy() const { return proxy.get(); }

private:
    friend class CollisionWorld;

    bool isTrigger = false;
    std::unique_ptr<ColliderProxy> proxy;
};

}  // namespace Torvane::Engine
