/*
 * Builds, copies, moves and searches trees of objects. An object is owned by its parent's children
 * or, without a parent, by the roots of its scene; Detach takes it out of that list and Insert
 * puts it into the next. After a move or a switch of the active flag, RefreshActivity first
 * settles activeInHierarchy for the whole subtree and only then lets Lifecycle run hooks. Copies
 * are built outside any scene, so their components stay asleep until Place hands the finished tree
 * over.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {
namespace {

// Enters each original and its twin in `clones`, so that Clone can redirect references once the
// whole tree exists.
std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& clones) {
    auto copy = std::make_unique<GameObject>(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.IsActiveSelf());
    const Transform& pose = original.GetTransform();
    copy->GetTransform().SetLocalPose(pose.LocalPosition(), pose.LocalRotation());
    copy->GetTransform().SetLocalScale(pose.LocalScale());
    clones[&original] = copy.get();
    clones[&pose] = &copy->GetTransform();

    for (const auto& component : original.Components()) {
        // A component doomed by itself is left out. If the whole object is doomed, all its
        // components carry the flag, so it tells nothing and they are copied.
        if (component->IsDoomed() && !original.IsDoomed()) continue;
        Component& twin = copy->AddComponent(component->GetType());
        twin.SetEnabled(component->IsEnabled());
        // The cast to void* gives the start of the most derived object, whatever base the pointer
        // had. No Awake has run on the dormant twin, so the fields arrive before any hook.
        twin.GetType().fields().Copy(dynamic_cast<void*>(&twin), dynamic_cast<const void*>(component.get()));
        clones[component.get()] = &twin;
    }
    for (const auto& child : original.Children()) {
        if (!child->IsDoomed() || original.IsDoomed()) copy->Adopt(CopyTree(*child, clones));
    }
    return copy;
}

GameObject& Place(std::unique_ptr<GameObject> object, const Ref<Transform>& parent) {
    return parent ? parent->GetGameObject().Adopt(std::move(object))
                  : Scenes::Current().Active().Adopt(std::move(object));
}

}  // namespace

GameObject::GameObject(std::string name) : name(std::move(name)) {}

// Components are declared last and so destroyed first. Emptying the list beforehand keeps the
// transform from holding addresses of components that are gone.
GameObject::~GameObject() { transform.watchers.clear(); }

GameObject& GameObject::Create(std::string name, Ref<Transform> parent) {
    return Place(std::make_unique<GameObject>(std::move(name)), parent);
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) Fail("there is no layer {}", value);
    // The new value is stored before the hooks run, so they read the new layer. Setting the same
    // layer again notifies nobody.
    if (std::exchange(layer, value) != value) Notify([](Component& component) { component.OnLayerChanged(); });
}

void GameObject::SetLayerRecursively(int value) {
    Visit(true, [value](GameObject& object) { object.SetLayer(value); });
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

void GameObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) == value) return;
    // Counted before the hooks run, so that a search made inside one does not rely on an outdated
    // result.
    Lifecycle::Current().NoteHierarchyChange();
    RefreshActivity();
}

std::uint64_t GameObject::HierarchyRevision() { return Lifecycle::Current().HierarchyRevision(); }

bool GameObject::AnyAwaitsDestruction() { return Lifecycle::Current().AnyAwaitsDestruction(); }

Ref<Scene> GameObject::GetScene() const { return scene; }

GameObject& GameObject::Root() const { return parent ? parent->Root() : const_cast<GameObject&>(*this); }

void GameObject::SetParent(Ref<GameObject> newParent, bool keepWorldPose) {
    // Also keeps the object's place among its siblings, which a detach and insert would move to
    // the end.
    if (newParent == parent) return;
    if (!scene || (newParent && !newParent->scene)) Fail("cannot move {} into or out of a template", Path());
    // IsChildOf is true for the object itself, so this refuses both a self-parent and a cycle, in
    // which the walks up to the root would never end.
    if (newParent && newParent->IsChildOf(*this)) Fail("cannot make {} its own descendant", Path());

    // Must be read while the old parent still shapes it.
    const Transform::Pose world = transform.World();
    Scene* newScene = newParent ? newParent->scene : scene;
    Insert(Detach(), newParent.Get(), newScene);
    if (keepWorldPose) {
        transform.SetPose(world.position, world.rotation);
        const Vector3 inherited = parent ? parent->transform.Scale() : kOne;
        // A world scale of 6 under a parent of scale 2 becomes a local 3. With a zero on any axis
        // there is nothing to divide by, and the local scale stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) transform.SetLocalScale(world.scale / inherited);
    }
    const bool wasDoomed = doomed;
    // Doom comes before activity, because Refresh wakes no component that is marked doomed.
    Lifecycle::Current().InheritDoom(*this);
    RefreshActivity();
    if (!wasDoomed || doomed) return;

    // What was added or activated under a doomed parent has not woken yet.
    std::vector<Ref<Component>> rescued;
    // If activeInHierarchy did not change with the move, RefreshActivity has passed these by.
    // Handles are gathered first because the hooks may alter the tree.
    Visit(false, [&rescued](GameObject& each) {
        for (const auto& component : each.components) rescued.emplace_back(*component);
    });
    Lifecycle::Current().Refresh(rescued);
    // Nor did they hear of a move to another layer while they were doomed.
    Visit(true, [](GameObject& each) { each.Notify([](Component& component) { component.OnLayerChanged(); }); });
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

Ref<GameObject> GameObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    const std::string_view first = path.substr(0, path.find('/'));
    // For "Arm/Hand" the rest is "Hand". For "Hand" alone, 4 characters long, the start would be
    // 5, past the end, where substr throws; min makes it 4 and the rest empty.
    const std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));
    if (first == ".") return Find(rest);
    if (first == "..") return parent ? parent->Find(rest) : nullptr;
    for (const auto& child : children) {
        if (child->name != first) continue;
        // Siblings may share a name, so a dead end under one moves on to the next.
        if (Ref<GameObject> found = child->Find(rest)) return found;
    }
    return {};
}

Ref<GameObject> GameObject::FindDeep(std::string_view wanted) const {
    for (const auto& child : children) {
        // A child is tested before its own subtree, and that subtree before the next sibling. The
        // object the search starts from is not tested.
        if (child->name == wanted) return *child;
        if (Ref<GameObject> found = child->FindDeep(wanted)) return found;
    }
    return {};
}

Component& GameObject::AddComponent(const ObjectType& type) {
    std::unique_ptr<Object> made = type.create ? type.create() : nullptr;
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) Fail("{} cannot be given a component of this type", Path());
    // Ownership passes on only after the cast has succeeded; until then `made` frees whatever was
    // created.
    Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())), type);
    return *component;
}

void GameObject::Attach(std::unique_ptr<Component> owned, const ObjectType& type) {
    // The reference is to the component, not to its slot, so it holds even if a hook adds more
    // components and the vector grows.
    Component& component = *components.emplace_back(std::move(owned));
    component.gameObject = this;
    component.type = &type;
    Lifecycle& lifecycle = Lifecycle::Current();
    lifecycle.NoteHierarchyChange();
    // Comes last: it reads gameObject and may run Awake at once.
    lifecycle.Enrol(component);
}

void GameObject::Remove(const Component& component) {
    std::erase(transform.watchers, &component);
    transform.watched = !transform.watchers.empty();
    Lifecycle::Current().NoteHierarchyChange();
    const auto found = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    // Held until the function ends, so the destructor runs when the list no longer has the
    // component.
    const std::unique_ptr<Component> removed = std::move(*found);
    components.erase(found);
}

void GameObject::Visit(bool includeInactive, const std::function<void(GameObject&)>& visit) const {
    visit(const_cast<GameObject&>(*this));
    // Walks by index because `visit` may add children; those added at the end are visited too.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (includeInactive || children[i]->activeSelf) children[i]->Visit(includeInactive, visit);
    }
}

void GameObject::Notify(const std::function<void(Component&)>& hook) const {
    // The count is taken beforehand, so components that a hook adds are not notified in this
    // round.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (component.awake && !component.doomed) Guarded(component, [&] { hook(component); });
    }
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    CloneMap clones;
    std::unique_ptr<GameObject> copy = CopyTree(*this, clones);
    // A second pass, because a field may refer to an object that is copied later than its own.
    copy->Visit(true, [&clones](GameObject& object) {
        for (const auto& component : object.components) {
            component->type->fields().Remap(dynamic_cast<void*>(component.get()), clones);
        }
    });
    return copy;
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> child) {
    GameObject& adopted = Insert(std::move(child), this, scene);
    // Marks the newcomer before its activity is refreshed, or it would wake under a doomed parent.
    if (doomed) Lifecycle::Current().InheritDoom(adopted);
    adopted.RefreshActivity();
    return adopted;
}

GameObject::Owned& GameObject::Siblings() const {
    if (!parent && !scene) Fail("{} belongs to no scene", name);
    return parent ? parent->children : scene->roots;
}

// The caller receives the only owner: dropping the result destroys the tree. The parent and scene
// fields keep their old values until Insert sets them.
std::unique_ptr<GameObject> GameObject::Detach() {
    transform.LeaveParent();
    Owned& siblings = Siblings();
    // From the back: what is short-lived is young.
    const auto found = std::ranges::find(siblings.rbegin(), siblings.rend(), this, &std::unique_ptr<GameObject>::get);
    std::unique_ptr<GameObject> self = std::move(*found);
    // A reverse iterator's base lies one past its element: for index 3, found.base() is at 4 and
    // next(found).base() at 3.
    siblings.erase(std::next(found).base());
    return self;
}

GameObject& GameObject::Insert(std::unique_ptr<GameObject> owned, GameObject* newParent, Scene* newScene) {
    GameObject& object = *owned;
    object.parent = newParent;
    object.transform.parent = newParent ? &newParent->transform : nullptr;
    if (object.scene != newScene) object.Visit(true, [newScene](GameObject& each) { each.scene = newScene; });
    // Siblings picks the list from parent and scene, so both must be set by now.
    object.Siblings().push_back(std::move(owned));
    object.transform.Changed();
    Lifecycle::Current().NoteHierarchyChange();
    return object;
}

void GameObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    PropagateActivity(affected);
    if (!affected.empty()) Lifecycle::Current().Refresh(affected);
}

void GameObject::PropagateActivity(std::vector<Ref<Component>>& affected) {
    // A root depends on its scene being loaded; an object without parent or scene is never active.
    const bool active = activeSelf && (parent ? parent->activeInHierarchy : scene && scene->IsLoaded());
    // Descendants depend on this value and their own flags, so if it stays the same nothing below
    // changes either.
    if (std::exchange(activeInHierarchy, active) == active) return;
    // Adds an object's components before those of its children, so parents wake first.
    for (const auto& component : components) affected.emplace_back(*component);
    for (const auto& child : children) child->PropagateActivity(affected);
}

GameObject& Instantiate(const GameObject& original, Ref<Transform> parent) { return Place(original.Clone(), parent); }

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
    std::unique_ptr<GameObject> copy = original.Clone();
    if (parent) {
        // The pose is turned into the parent's space before Place, so Awake already finds the
        // object where it belongs. If parent and wanted rotation are equal, the local one is the
        // identity.
        position = parent->InverseTransformPoint(position);
        rotation = Inverse(parent->Rotation()) * rotation;
    }
    copy->GetTransform().SetLocalPose(position, rotation);
    return Place(std::move(copy), parent);
}

}  // namespace Torvane::Engine
