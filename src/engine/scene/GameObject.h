#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"

namespace Torvane::Engine {

class Scene;
struct ObjectType;

/// A node of a scene: a name, a transform, components and children. One outside any scene, such as a template's, is
/// dormant: its components get no hooks.
class GameObject final : public Object {
public:
    /// Looking through it is safe only while no child is added or moved. Destroy does none of these.
    using List = std::span<const std::unique_ptr<GameObject>>;

    /// A dormant object.
    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// An empty object under `parent`, or in the active scene.
    static GameObject& Create(std::string name, Ref<Transform> parent = {});

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);
    /// The names from the root down, joined by "/".
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Deactivating ends the routines of the object and its descendants and keeps their subscriptions.
    void SetActive(bool value);
    /// Destroy has taken hold of it; it goes in the next destruction phase.
    bool IsDoomed() const { return doomed; }

    Transform& GetTransform() const { return transform; }
    /// Empty for a dormant object.
    Ref<Scene> GetScene() const;
    Ref<GameObject> Parent() const { return parent; }
    GameObject& Root() const;
    List Children() const { return children; }
    /// Without a parent it becomes a root of its scene.
    void SetParent(Ref<GameObject> newParent, bool keepWorldPose = true);
    /// Also true for the object itself.
    bool IsChildOf(const GameObject& ancestor) const;
    /// Follows names of direct children joined by "/"; ".." is the parent.
    Ref<GameObject> Find(std::string_view path) const;
    /// The first descendant of that name, depth first, active or not.
    Ref<GameObject> FindDeep(std::string_view wanted) const;

    /// On an active object, Awake and OnEnable have run when this returns. Needs Component.h.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(const ObjectType& type);
    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    /// Grows whenever a component is attached or removed, or an object is attached, moved among its siblings or
    /// switched on or off: what a search of a hierarchy found, or did not find, holds while it stays the same.
    static std::uint64_t HierarchyRevision();
    /// Whether an object or a component has been destroyed in this frame and is not gone yet. Until it is, its
    /// components hear of nothing, not even of their object moving to another layer; those of an object moved out of a
    /// doomed parent in time hear of its layer when they are saved.
    static bool AnyAwaitsDestruction();

    /// `T` is a component class or an interface that one implements.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : components) {
            if (T* found = FastCast<T>(component.get())) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// Looks at this object, then depth first at its descendants.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (Ref<T> own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (!includeInactive && !child->activeSelf) continue;
            if (Ref<T> found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        Visit(includeInactive, [&found](GameObject& object) { object.Collect(found); });
        return found;
    }

    /// Looks at this object, then at its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const {
        const Ref<T> own = GetComponent<T>();
        return own || !parent ? own : parent->GetComponentInParent<T>();
    }

    /// Calls `visit` for this object and, depth first, its descendants.
    void Visit(bool includeInactive, const std::function<void(GameObject&)>& visit) const;
    /// Calls a hook on each component that is awake and not doomed, enabled or not; errors are logged.
    void Notify(const std::function<void(Component&)>& hook) const;

    /// A dormant copy of the tree with its authored fields. References into the tree lead into the copy.
    std::unique_ptr<GameObject> Clone() const;
    /// Takes a dormant tree as its last child, which wakes if this object is active.
    GameObject& Adopt(std::unique_ptr<GameObject> child);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Scenes;
    friend class Transform;
    using Owned = std::vector<std::unique_ptr<GameObject>>;

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components) {
            if (T* match = FastCast<T>(component.get())) found.emplace_back(match);
        }
    }

    void Attach(std::unique_ptr<Component> component, const ObjectType& type);
    void Remove(const Component& component);
    Owned& Siblings() const;
    std::unique_ptr<GameObject> Detach();
    /// Hangs a detached tree under `newParent`, or among the roots of `newScene`.
    static GameObject& Insert(std::unique_ptr<GameObject> object, GameObject* newParent, Scene* newScene);
    /// Works out who is active below this object, then runs the hooks that follow from it.
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& affected);

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool doomed = false;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    mutable Transform transform{*this};
    Owned children;
    std::vector<std::unique_ptr<Component>> components;
};

/// Copies `original` into the active scene, or under `parent`, keeping its name and local pose. Awake and OnEnable have
/// run when this returns; Start has not, so the caller can still set fields.
GameObject& Instantiate(const GameObject& original, Ref<Transform> parent = {});
/// The same, at a pose in the world.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Ref<Transform> parent = {});

}  // namespace Torvane::Engine
