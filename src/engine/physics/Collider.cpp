/*
 * Keeps a collider's entry in the collision world in step with its component, and decides which
 * colliders meet. Enabling adds it to the current world; changes of transform, layer, shape or
 * trigger state are then passed on through the proxy, which it has only while in a world. Without
 * one, body lookups walk up the scene and the bounds stay empty. CollidesWith weighs the layer
 * masks of both sides before it falls back on the matrix.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/CollisionWorld.h"

namespace Torvane::Engine {
namespace {

enum class Wish { None, Include, Exclude };

/// As AttachedRigidbody, without taking a reference: the world's record of the body where there is one.
const Rigidbody* BodyOf(const Collider& collider, ColliderProxy* proxy) {
    return proxy ? proxy->world.BodyOf(*proxy).Get() : collider.GetComponentInParent<Rigidbody>().Get();
}

// Exclusion is tested first, so a layer in the collider's include mask and its body's exclude mask
// comes out as Exclude.
Wish WishAbout(const Collider& collider, const Rigidbody* body, int otherLayer) {
    if (collider.excludeLayers.Contains(otherLayer) || (body && body->excludeLayers.Contains(otherLayer))) {
        return Wish::Exclude;
    }
    const bool includes =
        collider.includeLayers.Contains(otherLayer) || (body && body->includeLayers.Contains(otherLayer));
    return includes ? Wish::Include : Wish::None;
}

}  // namespace

void Collider::Describe(Fields<Collider>& fields) {
    fields("isTrigger", &Collider::isTrigger);
    fields("excludeLayers", &Collider::excludeLayers);
    fields("includeLayers", &Collider::includeLayers);
    fields("layerOverridePriority", &Collider::layerOverridePriority);
}

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::OnEnable() { CollisionWorld::Current().Add(*this); }

void Collider::OnDisable() {
    // Ended first, since OnTransformChanged uses the proxy without a null check.
    WatchTransform(false);
    if (proxy) proxy->world.Remove(*this);
}

void Collider::OnTransformChanged() { proxy->world.MarkStale(*proxy); }

void Collider::OnLayerChanged() {
    if (proxy) proxy->world.OnLayerChanged(*proxy);
}

void Collider::OnShapeChanged() {
    if (!proxy) return;
    proxy->world.MarkStale(*proxy);
    proxy->world.ReshapeBodyOf(*proxy);
}

void Collider::SetTrigger(bool value) {
    if (std::exchange(isTrigger, value) != value && proxy) proxy->world.Regroup(*proxy);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    return proxy ? proxy->world.BodyOf(*proxy) : GetComponentInParent<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    Bounds bounds;
    if (!proxy) return bounds;
    for (const ColliderPart& part : proxy->world.PartsOf(*this)) {
        bounds = Geometry::Joined(bounds, part.shape.GetBounds());
    }
    return bounds;
}

bool Collider::CollidesWith(const Collider& other) const {
    const Wish own = WishAbout(*this, BodyOf(*this, proxy.get()), other.Layer());
    const Wish theirs = WishAbout(other, BodyOf(other, other.proxy.get()), Layer());
    if (own == Wish::None && theirs == Wish::None) {
        return (proxy ? proxy->world : CollisionWorld::Current()).collisionMatrix[Layer()].Contains(other.Layer());
    }
    // Priority matters only when both sides have a wish: Include at 1 against Exclude at 0 meets,
    // while at 0 and 0 the exclusion wins below. A lone wish decides whatever its priority.
    if (own != Wish::None && theirs != Wish::None && layerOverridePriority != other.layerOverridePriority) {
        return (layerOverridePriority > other.layerOverridePriority ? own : theirs) == Wish::Include;
    }
    return own != Wish::Exclude && theirs != Wish::Exclude;
}

}  // namespace Torvane::Engine
