#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

class Collider;
struct Collision;

/// The per-frame hooks. Only components that override one are listed for it.
enum class Phase { FixedUpdate, Update, LateUpdate };

/// How to make and fill a component or a data asset of one class.
struct ObjectType {
    std::unique_ptr<Object> (*create)();  ///< Null for a class whose constructor needs arguments.
    const FieldTable& (*fields)();
    std::array<bool, 3> runsIn;  ///< By Phase.
    /// Its Update also runs in the frames in which a runtime leaves its world alone (see Runtime::worldFollowsSteps).
    /// A class asks for that with `static constexpr bool kUpdatesInEveryFrame = true;`.
    bool updatesInEveryFrame;
};

/// A behaviour attached to a GameObject. docs/architecture.md gives the order of the hooks.
class Component : public Object {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    Component() = default;

    /// Once, when its object is first active, with every authored field set; also for a disabled component.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before its first update.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only after Awake. What is destroyed together with it can still be reached.
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnAnimationEvent(std::string_view /*name*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// While watching: the world pose has gone stale. It comes once until the pose is read again, and in the middle of
    /// a write, so it should only note the fact.
    virtual void OnTransformChanged() {}
    /// Its object's layer has been set.
    virtual void OnLayerChanged() {}

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const { return gameObject->GetTransform(); }
    /// The topmost ancestor of its object.
    GameObject& Root() const { return gameObject->Root(); }
    const std::string& Name() const { return gameObject->Name(); }
    std::string DebugName() const override;

    template <class T>
    Ref<T> GetComponent() const {
        return gameObject->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return gameObject->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return gameObject->GetComponentInParent<T>();
    }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return live; }
    /// Destroy has taken hold of it; it goes in the next destruction phase.
    bool IsDoomed() const { return doomed; }

    /// Runs `routine` to its first wait. It ends when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    /// Calls `action` after so many game seconds, unless the component's routines have ended.
    RoutineHandle After(double seconds, std::function<void()> action);
    void StopAllRoutines();

    const ObjectType& GetType() const { return *type; }

protected:
    /// Asks for OnTransformChanged.
    void WatchTransform(bool watch);

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject = nullptr;
    const ObjectType* type = nullptr;
    std::vector<RoutineHandle> routines;
    std::uint64_t serial = 0;  ///< Creation order.
    std::int64_t enabledInFrame = 0;
    bool enabled = true;
    bool awake = false;
    bool live = false;
    bool started = false;
    bool doomed = false;
    bool destroyed = false;  ///< Its destroy hook has had its turn.
};

template <class T>
const ObjectType& TypeOf() {
    // A hook that cannot be named from here is a private override, and so counts as one.
    using Inherited = void (Component::*)();
    constexpr bool kFixedUpdates = !requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; };
    constexpr bool kUpdates = !requires { requires std::is_same_v<decltype(&T::Update), Inherited>; };
    constexpr bool kLateUpdates = !requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; };
    constexpr auto kCreate = [] {
        std::unique_ptr<Object> (*create)() = nullptr;
        if constexpr (std::is_default_constructible_v<T>) create = [] { return std::unique_ptr<Object>(new T); };
        return create;
    }();
    constexpr bool kEveryFrame = requires { requires T::kUpdatesInEveryFrame; };
    static constexpr ObjectType kType{kCreate, &FieldsOf<T>, {kFixedUpdates, kUpdates, kLateUpdates}, kEveryFrame};
    return kType;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(std::unique_ptr<Component>(component), TypeOf<T>());
    return *component;
}

/// Takes effect in the next destruction phase, or in the first one after `delay` game seconds.
void Destroy(GameObject& object, double delay = 0);
/// Only the component; its object stays.
void Destroy(Component& component, double delay = 0);

/// Does nothing for an empty handle.
template <class T>
void Destroy(const Ref<T>& target, double delay = 0) {
    if (target) Destroy(*target, delay);
}

}  // namespace Torvane::Engine
