#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace Torvane::Engine {

class Component;
class GameObject;

/// An object's pose relative to its parent. The world pose is worked out when it is asked for. It has no shear: a
/// turned child of an unevenly scaled parent is scaled along its own axes.
class Transform final : public Object {
public:
    explicit Transform(GameObject& gameObject) : gameObject(gameObject) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return gameObject; }
    const std::string& Name() const;

    Vector3 LocalPosition() const { return local.position; }
    Quaternion LocalRotation() const { return local.rotation; }
    Vector3 LocalScale() const { return local.scale; }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(local.rotation); }
    void SetLocalPosition(Vector3 position) { SetLocalPose(position, local.rotation); }
    void SetLocalRotation(Quaternion rotation) { SetLocalPose(local.position, rotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(Vector3 position, Quaternion rotation);
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return World().position; }
    Quaternion Rotation() const { return World().rotation; }
    Vector3 Scale() const { return World().scale; }
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    /// Turns about its own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(Normalized(local.rotation * Euler(degrees))); }
    /// Does nothing for a target at its own position.
    void LookAt(Vector3 target, Vector3 up = kUp);

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const { return Inverse(Rotation()) * worldDirection; }
    Matrix4 LocalToWorld() const { return Compose(Position(), Rotation(), Scale()); }
    /// Differs whenever the world pose may have changed, for caches that would rather ask than be told.
    std::uint32_t Version() const { return (World(), version); }

    // The hierarchy belongs to GameObject; these are for code that holds transforms.
    Ref<Transform> Parent() const;
    void SetParent(Ref<Transform> parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform& Child(int index) const;
    Ref<Transform> Find(std::string_view path) const;
    Ref<Transform> FindDeep(std::string_view name) const;

private:
    friend class Component;
    friend class GameObject;

    struct Pose {
        Vector3 position{};
        Quaternion rotation = kIdentity;
        Vector3 scale = kOne;
    };

    const Pose& World() const {
        if (stale) Recompute();
        return world;
    }
    void Recompute() const;
    void MarkStale();
    /// Leaves the parent's count of fresh children, before the object moves to another parent.
    void LeaveParent() const;
    Transform* ParentOrNull() const;

    GameObject& gameObject;
    Pose local;
    mutable Pose world;
    mutable bool stale = true;  ///< If set, so it is in every descendant.
    /// Whether the parent counts this among its `freshChildren`. A child is counted when it is worked out, and
    /// forgotten when its parent marks it stale or it leaves the parent; every fresh child is counted.
    mutable bool counted = false;
    mutable std::uint32_t version = 0;
    /// Marking stale need visit only the children counted: the others are stale already.
    mutable std::uint32_t freshChildren = 0;
    mutable Transform* freshChild = nullptr;  ///< The one counted, if known, when there is one.
    std::vector<Component*> watchers;
};

}  // namespace Torvane::Engine
