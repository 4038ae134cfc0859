#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace Torvane::Engine {

struct GroupProxy;

/// Stands in for the triggers below it, such as a figure's hit boxes, which move with every animation frame. They are
/// looked at only by a query or a moving body that touches this sphere, and character controllers do not enter them.
/// A collider that stops being a trigger, as a ragdoll's does, leaves the group.
class ColliderGroup final : public Component {
public:
    static void Describe(Fields<ColliderGroup>& fields);
    ColliderGroup();
    ~ColliderGroup() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    /// Raised before the members' transforms are read: the last moment to pose the skeleton.
    Event<> beforeQuery;
    /// Raised instead when a query comes near but can do without the members for now, as one that hands its hits over
    /// nearest first and has not come near them yet. Should it need them later, the members must come out as they
    /// would have, were the skeleton posed now.
    Event<> passedOver;

    /// Must hold the members in every pose; in the object's own space. Read when the object moves.
    Vector3 center{0, 1, 0};
    float radius = 1.5f;

private:
    friend class CollisionWorld;

    std::unique_ptr<GroupProxy> proxy;
};

}  // namespace Torvane::Engine
