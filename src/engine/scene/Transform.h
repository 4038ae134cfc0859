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

    /// Worked out on reading: a move writes only the transform that moved, and its descendants find out by comparing
    /// their parent's version with the one that they were worked out from.
    const Pose& World() const {
        if (checkedAt != changes) Check();
        return world;
    }
    /// Works out the world pose again if it or an ancestor's has changed since.
    void Check() const;
    /// Whether the world pose last worked out still holds, found without working anything out.
    bool IsCurrent() const;
    /// The local pose or the parent changed.
    void Changed();
    /// Tells the watchers below that have heard of the world pose since the last move, and then its own.
    void Tell();
    void TellChildren();
    /// Makes sure that a move of an ancestor reaches this transform, once it has watchers that heard of it.
    void Enlist() const;
    void Watch(Component& watcher, bool watch);
    /// Leaves the parent's count of fresh children, before the object moves to another parent.
    void LeaveParent() const;
    Transform* ParentOrNull() const { return parent; }

    /// Counts the changes to any transform, so that a transform checked since the last one is known to be current.
    inline static std::uint64_t changes = 1;

    // What a read checks lies together, beside the world pose.
    GameObject& gameObject;
    Transform* parent = nullptr;          ///< That of the object's parent.
    mutable std::uint64_t checkedAt = 0;  ///< The count of `changes` when the world pose was last known to be current.
    mutable std::uint32_t version = 0;
    mutable std::uint32_t parentVersion = 0;  ///< That of the parent, when the world pose was worked out.
    mutable bool dirty = true;                ///< The local pose or the parent changed since.
    /// The world pose was read since the last move that told this transform. Exact where there are watchers, as
    /// every move that could change such a pose reaches it; elsewhere it may outlast a move of an ancestor.
    mutable bool heard = false;
    /// Whether the parent counts this among its `freshChildren`: a transform with watchers that heard of its pose, or
    /// with such a child, whom the next move of an ancestor must reach. Those not counted hear from their parent's
    /// version instead.
    mutable bool counted = false;
    bool watched = false;  ///< Whether `watchers` holds any.
    /// Telling a move need visit only the children counted.
    mutable std::uint32_t freshChildren = 0;
    mutable Pose world;
    Pose local;
    mutable Transform* freshChild = nullptr;  ///< The one counted, if known, when there is one.
    std::vector<Component*> watchers;
};

}  // namespace Torvane::Engine
