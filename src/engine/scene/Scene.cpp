/*
 * Holds the root objects of each scene and swaps scenes between frames. Load only queues a
 * request; at the end of a frame FinishNextLoad builds the new scene, and Activate then removes
 * the old ones if need be and wakes the new objects. Searches and broadcasts go through
 * Scene::Visit.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Lifecycle.h"

namespace Torvane::Engine {

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& adopted = GameObject::Insert(std::move(object), nullptr, this);
    adopted.RefreshActivity();
    return adopted;
}

void Scene::MoveHere(GameObject& object) {
    object.SetParent(nullptr);
    // An object already in this scene only loses its parent; otherwise ownership passes from the
    // old scene to this one.
    if (object.scene != this) GameObject::Insert(object.Detach(), nullptr, this);
}

void Scene::Visit(bool includeInactive, const std::function<void(GameObject&)>& visit) const {
    // The size is read anew each time, so roots that `visit` appends are visited too.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (includeInactive || roots[i]->activeSelf) roots[i]->Visit(includeInactive, visit);
    }
}

Ref<GameObject> Scene::Find(std::string_view objectName) const {
    Ref<GameObject> found;
    Visit(false, [&](GameObject& object) {
        // Visit cannot be cut short, so the first match is kept while the walk goes on.
        if (!found && object.name == objectName) found = object;
    });
    return found;
}

Scenes::Scenes() {
    active = loaded.emplace_back(std::make_unique<Scene>("")).get();
    active->loaded = lasting.loaded = true;
}

Scenes& Scenes::Current() { return Runtime::Current().Service<Scenes>(); }

std::shared_ptr<Operation> Scenes::Load(LoadMode mode, Builder build) {
    requests.push_back({mode, std::move(build), std::make_shared<Operation>()});
    return requests.back().operation;
}

void Scenes::Broadcast(const std::function<void(Component&)>& hook) const {
    // Listed before the first hook runs, so that hooks can add or move objects without disturbing
    // the walk.
    std::vector<Ref<GameObject>> objects;
    const auto list = [&objects](GameObject& object) { objects.emplace_back(object); };
    lasting.Visit(false, list);
    for (const auto& scene : loaded) scene->Visit(false, list);
    for (const Ref<GameObject>& object : objects) object->Notify(hook);
}

bool Scenes::FinishNextLoad() {
    if (requests.empty()) return false;
    const Request request = std::move(requests.front());
    requests.pop_front();

    std::unique_ptr<Scene> scene;
    try {
        // Built before any loaded scene is touched, so a failure leaves them as they were.
        scene = request.build();
    } catch (const std::exception& error) {
        request.operation->Finish(error.what());
        // True for a failure as well, since the build took time that the next frame should not
        // count.
        return true;
    }
    Activate(std::move(scene), request.mode);
    request.operation->Finish();
    return true;
}

void Scenes::Activate(std::unique_ptr<Scene> owned, LoadMode mode) {
    Scene& scene = *owned;
    if (mode == LoadMode::Single) {
        // The old scenes still stand while their objects' destroy hooks run. `active` changes only
        // afterwards, so objects made by those hooks go to an old scene by default and are
        // destroyed with it.
        DestroyObjects(false);
        loaded.clear();
        active = &scene;
    }
    loaded.push_back(std::move(owned));

    // Every object counts as active before the first wakes, so that Awake finds those further down the file.
    scene.loaded = true;
    std::vector<Ref<Component>> waking;
    for (const auto& root : scene.roots) root->PropagateActivity(waking);
    Lifecycle::Current().Refresh(waking);
    sceneLoaded.Invoke(scene, mode);
}

// Repeats until a round finds no roots: if destroying three makes one more, the second round takes
// that one and the third ends the loop.
void Scenes::DestroyObjects(bool alsoLasting) {
    // Destroy hooks may make new objects.
    for (bool any = true; any;) {
        any = false;
        const auto doom = [&any](const Scene& scene) {
            for (const auto& root : scene.roots) Destroy(*root);
            any = any || !scene.roots.empty();
        };
        for (const auto& scene : loaded) doom(*scene);
        if (alsoLasting) doom(lasting);
        Lifecycle::Current().DestroyDoomed();
    }
}

void Scenes::UnloadEverything() {
    DestroyObjects(true);
    // Requests still queued are dropped without being built or their operations finished.
    requests.clear();
}

void KeepAcrossScenes(GameObject& object) { Scenes::Current().Lasting().MoveHere(object); }

}  // namespace Torvane::Engine
