#include "engine/scene/Transform.h"

#include "engine/scene/Component.h"

namespace Torvane::Engine {
namespace {

Ref<Transform> TransformOf(const Ref<GameObject>& object) { return object ? &object->GetTransform() : nullptr; }

}  // namespace

const std::string& Transform::Name() const { return gameObject.Name(); }

void Transform::SetLocalPose(Vector3 position, Quaternion rotation) {
    if (position == local.position && rotation == local.rotation) return;
    local.position = position;
    local.rotation = rotation;
    Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale == local.scale) return;
    local.scale = scale;
    Changed();
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentOrNull();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentOrNull();
    SetLocalRotation(parent ? Normalized(Inverse(parent->Rotation()) * rotation) : rotation);
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = Normalized(target - Position());
    if (direction != kZero) SetRotation(LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    const Pose& pose = World();
    return pose.position + pose.rotation * (pose.scale * localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Pose& pose = World();
    Vector3 point = Inverse(pose.rotation) * (worldPoint - pose.position);
    for (int axis = 0; axis < 3; ++axis) point[axis] = pose.scale[axis] == 0 ? 0 : point[axis] / pose.scale[axis];
    return point;
}

Ref<Transform> Transform::Parent() const { return ParentOrNull(); }

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPose) {
    gameObject.SetParent(parent ? &parent->gameObject : nullptr, keepWorldPose);
}

int Transform::ChildCount() const { return static_cast<int>(gameObject.children.size()); }

Transform& Transform::Child(int index) const { return gameObject.children.at(index)->transform; }

Ref<Transform> Transform::Find(std::string_view path) const { return TransformOf(gameObject.Find(path)); }

Ref<Transform> Transform::FindDeep(std::string_view name) const { return TransformOf(gameObject.FindDeep(name)); }

void Transform::Check() const {
    if (const Transform* parent = ParentOrNull()) {
        parent->World();
        if (dirty || parentVersion != parent->version) {
            world = {parent->TransformPoint(local.position), parent->Rotation() * local.rotation,
                     parent->Scale() * local.scale};
            parentVersion = parent->version;
            ++version;
        }
    } else if (dirty) {
        world = local;
        ++version;
    }
    dirty = false;
    heard = true;
    checkedAt = changes;
    if (watched) Enlist();
}

bool Transform::IsCurrent() const {
    const Transform* parent = ParentOrNull();
    return !dirty && (!parent || (parent->IsCurrent() && parent->version == parentVersion));
}

void Transform::Changed() {
    dirty = true;
    ++changes;
    if (heard) Tell();
}

void Transform::Tell() {
    const bool wasHeard = std::exchange(heard, false);
    // A watcher that reads the pose while the move is being told must hear of the next one. So must one that reads
    // a descendant that an earlier watcher of this move read before this transform was told: as a change would, this
    // takes every transform checked before it for unchecked, so that a read reaches this one again.
    checkedAt = 0;
    ++changes;
    if (freshChildren > 0) TellChildren();
    if (!wasHeard || !watched) return;
    // A watcher may start or stop watching, itself or another, while it is told: what follows it is told next.
    for (std::size_t index = 0; index < watchers.size(); ++index) {
        Component* const watcher = watchers[index];
        watcher->OnTransformChanged();
        if (index < watchers.size() && watchers[index] != watcher) --index;
    }
}

void Transform::TellChildren() {
    // A child is forgotten before it is told: a watcher that reads its pose then counts it again, for the next move.
    if (freshChildren == 1 && freshChild) {
        Transform& only = *std::exchange(freshChild, nullptr);
        freshChildren = 0;
        only.counted = false;
        only.Tell();
        return;
    }
    // Those counted again while being told stay counted, so the walk may go on past them to the end.
    const auto& children = gameObject.children;
    for (std::size_t index = 0; freshChildren > 0 && index < children.size(); ++index) {
        Transform& transform = children[index]->transform;
        if (!std::exchange(transform.counted, false)) continue;
        --freshChildren;
        if (freshChild == &transform) freshChild = nullptr;
        transform.Tell();
    }
}

void Transform::Enlist() const {
    const Transform* child = this;
    for (Transform* parent = ParentOrNull(); parent && !std::exchange(child->counted, true);
         child = parent, parent = parent->ParentOrNull()) {
        if (parent->freshChildren++ == 0) parent->freshChild = const_cast<Transform*>(child);
    }
}

void Transform::Watch(Component& watcher, bool watch) {
    std::erase(watchers, &watcher);
    watched = watch || !watchers.empty();
    if (!watch) return;
    watchers.push_back(&watcher);
    // Until it is read again, a pose that has changed since it was last read has nothing to tell. One that holds is
    // checked, which works nothing out: while a move is told, an ancestor told of it already must hear of it as read.
    if (!IsCurrent()) {
        heard = false;
        return;
    }
    checkedAt = 0;
    World();
}

void Transform::LeaveParent() const {
    if (!std::exchange(counted, false)) return;
    Transform& parent = *ParentOrNull();
    --parent.freshChildren;
    if (parent.freshChild == this) parent.freshChild = nullptr;
}

}  // namespace Torvane::Engine
