#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace Torvane::Engine {

/// A set of root objects that are loaded and unloaded together. Two of one name can coexist.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    /// False while it is being built; its objects are dormant until then.
    bool IsLoaded() const { return loaded; }
    GameObject::List Roots() const { return roots; }

    /// Takes a dormant tree as its last root, which wakes if the scene is loaded.
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    /// Makes `object` a root of this scene, where it stands.
    void MoveHere(GameObject& object);

    /// Calls `visit` for every object, depth first in file order.
    void Visit(bool includeInactive, const std::function<void(GameObject&)>& visit) const;
    /// The first active object of that name. These searches walk the whole scene: keep what they find.
    Ref<GameObject> Find(std::string_view objectName) const;

    template <class T>
    std::vector<Ref<T>> FindAll(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        Visit(includeInactive, [&found](GameObject& object) { object.Collect(found); });
        return found;
    }

private:
    friend class GameObject;
    friend class Scenes;

    std::string name;
    bool loaded = false;
    GameObject::Owned roots;
};

enum class LoadMode { Single, Additive };

/// A runtime's scenes. There is always an active one, at first empty and without a name.
class Scenes {
public:
    /// Makes a scene, or throws an Error.
    using Builder = std::function<std::unique_ptr<Scene>()>;

    Scenes();
    static Scenes& Current();

    /// Where new objects go.
    Scene& Active() const { return *active; }
    void SetActive(Scene& scene) { active = &scene; }
    /// In load order, without the lasting one.
    std::span<const std::unique_ptr<Scene>> Loaded() const { return loaded; }
    /// Holds the objects that live across loads.
    Scene& Lasting() { return lasting; }

    /// Loads finish in request order, one at the end of each frame. A single load replaces the other scenes and becomes
    /// the active one; one that fails changes nothing. See also LoadScene, which reads the content.
    std::shared_ptr<Operation> Load(LoadMode mode, Builder build);

    /// The first active `T` of any scene.
    template <class T>
    Ref<T> FindAny() const {
        std::vector<Ref<T>> found = lasting.FindAll<T>();
        for (std::size_t i = 0; found.empty() && i < loaded.size(); ++i) found = loaded[i]->FindAll<T>();
        return found.empty() ? nullptr : found.front();
    }

    /// Calls a hook on every component of every active object.
    void Broadcast(const std::function<void(Component&)>& hook) const;

    /// After the scene's Awake and OnEnable, before its Start and before the operation completes.
    Event<Scene&, LoadMode> sceneLoaded;

private:
    friend class Runtime;

    struct Request {
        LoadMode mode;
        Builder build;
        std::shared_ptr<Operation> operation;
    };

    /// Whether there was one.
    bool FinishNextLoad();
    void Activate(std::unique_ptr<Scene> scene, LoadMode mode);
    void DestroyObjects(bool alsoLasting);
    void UnloadEverything();

    Scene lasting{"Lasting"};
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* active;
    std::deque<Request> requests;
};

/// Makes `object` a root that lives across scene loads.
void KeepAcrossScenes(GameObject& object);

/// For a service's Awake: the first instance becomes the singleton and lives across scene loads; a later one destroys
/// its own object. Returns whether `instance` is the first.
template <class T>
bool ClaimLastingSingleton(T& instance) {
    Ref<T>& slot = Singleton<T>();
    if (slot && slot != &instance) {
        Destroy(instance.GetGameObject());
        return false;
    }
    slot = instance;
    KeepAcrossScenes(instance.GetGameObject());
    return true;
}

}  // namespace Torvane::Engine
