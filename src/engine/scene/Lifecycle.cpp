/*
 * Takes components through their hooks, from Awake to OnDestroy. Refresh compares a component's
 * flags with its object's activity and runs what the difference calls for; enabling one that has
 * not started queues its Start, and RunStarts then enters it in the phase lists. Destruction has
 * two steps: Doom marks and queues, and DestroyDoomed later runs the last hooks and frees. A flag
 * is set before its hook is called, so a hook that leads back into this code finds the state
 * settled.
 */
#include "engine/scene/Lifecycle.h"

namespace Torvane::Engine {
namespace {

// Indexed by Phase, like `phases` and `runsIn`, so all of them must keep the same order.
constexpr void (Component::* kHooks[])() = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};

/// A component outlives its own hooks, so unlike Guarded this needs no handle.
void Call(Component& component, void (Component::*hook)()) {
    // A failing hook is logged here, so the remaining components still get theirs.
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        LogFailure(&component, error);
    }
}

void DropEmpty(std::vector<Ref<Component>>& list) {
    std::erase_if(list, [](const Ref<Component>& component) { return !component; });
}

}  // namespace

Lifecycle& Lifecycle::Current() { return Runtime::Current().Service<Lifecycle>(); }

void Lifecycle::Enrol(Component& component) {
    component.serial = nextSerial++;
    // Set before Refresh, so a component added to a doomed object does not wake.
    component.doomed = component.gameObject->doomed;
    Refresh(component);
}

void Lifecycle::Refresh(Component& component) {
    const GameObject& object = *component.gameObject;
    if (object.activeInHierarchy && !component.awake && !component.doomed) {
        component.awake = true;
        Call(component, &Component::Awake);
    }
    if (!object.activeInHierarchy) component.StopAllRoutines();

    // Worked out after Awake, which may itself have disabled the component or deactivated its
    // object.
    const bool wanted = component.awake && component.enabled && object.activeInHierarchy;
    if (wanted && !component.live && !component.doomed) {
        component.live = true;
        component.enabledInFrame = Time::FrameCount();
        // Switching off and on before the first Start queues it twice; RunStarts lets only one
        // through.
        if (!component.started) pendingStarts.emplace_back(component);
        Call(component, &Component::OnEnable);
    } else if (!wanted && component.live) {
        component.live = false;
        Call(component, &Component::OnDisable);
    }
}

void Lifecycle::Refresh(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& component : components) {
        if (component) Refresh(*component);
    }
}

void Lifecycle::RunStarts() {
    // A Start may enable further components. They land in the fresh queue and are started by the
    // next turn of this loop.
    while (!pendingStarts.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(pendingStarts, {});
        DropEmpty(batch);
        std::ranges::sort(batch, {}, [](const Ref<Component>& component) { return component->serial; });
        for (const Ref<Component>& component : batch) {
            // The order matters: `started` is set only for a live component that is not doomed.
            // One that was disabled in the meantime stays unstarted, and its next enabling queues
            // it again.
            if (!component->live || component->doomed || std::exchange(component->started, true)) continue;
            for (std::size_t phase = 0; phase < phases.size(); ++phase) {
                if (component->type->runsIn[phase]) phases[phase].joining.push_back(component);
            }
            if (component->type->updatesInEveryFrame) {
                // Only a runtime whose world follows its steps runs this list, so elsewhere it would fill with the
                // handles of every such component ever started: it keeps only those that still live.
                DropEmpty(everyFrameUpdates.joining);
                everyFrameUpdates.joining.push_back(component);
            }
            Call(*component, &Component::Start);
        }
    }
}

void Lifecycle::Run(Phase phase) {
    RunStarts();
    Run(phases[static_cast<int>(phase)], kHooks[static_cast<int>(phase)]);
}

void Lifecycle::RunEveryFrameUpdates() {
    RunStarts();
    Run(everyFrameUpdates, &Component::Update);
}

void Lifecycle::Run(PhaseList& list, void (Component::*hook)()) {
    auto& [members, joining] = list;
    // Both lists are rid of empty handles first, since serialOf follows each one.
    DropEmpty(members);
    DropEmpty(joining);
    const auto serialOf = [](const Ref<Component>& component) { return component->serial; };
    for (const Ref<Component>& component : joining) {
        // Keeps creation order even for late starters: serial 7 joining 2, 5, 9 goes in before 9.
        members.insert(std::ranges::upper_bound(members, component->serial, {}, serialOf), component);
    }
    joining.clear();

    const std::int64_t frame = Time::FrameCount();
    for (const Ref<Component>& component : members) {
        // A component enabled in frame 12 gets its first phase hook in frame 13. Disabled ones
        // stay in the list and keep their place. Hooks cannot disturb this loop by starting
        // others, which go to `joining`.
        if (component->live && !component->doomed && component->enabledInFrame != frame) Call(*component, hook);
    }
}

void Lifecycle::Destroy(GameObject& object, double delay) {
    if (!object.scene) Fail("cannot destroy {}, which is a template's", object.Path());
    Doom(object, delay);
}

void Lifecycle::Destroy(Component& component, double delay) { Doom(component, delay); }

void Lifecycle::Doom(Object& target, double delay) {
    if (delay > 0) {
        // Not marked yet, so the target carries on as usual until its time comes.
        delayed.emplace(Time::Now() + delay, target);
    } else {
        doomed.emplace_back(target);
        MarkDoomed(target);
    }
}

void Lifecycle::MarkDoomed(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) {
        component->doomed = true;
        return;
    }
    static_cast<GameObject&>(target).Visit(true, [](GameObject& object) {
        object.doomed = true;
        for (const auto& component : object.components) component->doomed = true;
    });
}

void Lifecycle::InheritDoom(GameObject& object) {
    if (object.parent && object.parent->doomed) return MarkDoomed(object);
    if (!object.doomed) return;
    // Clears the old parent's doom from the whole subtree. Components whose destroy hooks have
    // already run stay doomed.
    object.Visit(true, [](GameObject& each) {
        each.doomed = false;
        for (const auto& component : each.components) component->doomed = component->destroyed;
    });
    // The clearing also wiped the marks of targets within the tree that were destroyed in their
    // own right. Marking the queue again restores them and changes nothing for the others.
    for (const Ref<Object>& target : doomed) {
        if (target) MarkDoomed(*target);
    }
    // RunStarts drops doomed components from its queue, so those still waiting for Start are
    // queued anew.
    object.Visit(true, [this](GameObject& each) {
        for (const auto& component : each.components) {
            if (component->live && !component->started) pendingStarts.emplace_back(*component);
        }
    });
}

void Lifecycle::DestroyDoomed() {
    while (!delayed.empty() && delayed.begin()->first <= Time::Now() + Time::kTolerance) {
        // The entry leaves the map first; its handle is empty if the target has gone in the
        // meantime.
        if (const Ref<Object> target = delayed.extract(delayed.begin()).mapped()) Doom(*target, 0);
    }
    // While Free runs, the queue has been swapped out and may be empty, so AnyAwaitsDestruction
    // needs this flag.
    destroying = true;
    while (!doomed.empty()) {
        // A hook may doom more; those join this batch.
        for (std::size_t i = 0; i < doomed.size(); ++i) {
            if (doomed[i]) RunDestroyHooks(*doomed[i]);
        }
        // Freeing begins only after the hooks of the whole batch, so OnDestroy can still reach its
        // other targets. What is doomed during Free goes to the new queue and another round.
        for (const Ref<Object>& target : std::exchange(doomed, {})) {
            // A target inside a tree freed just before has an empty handle by now and is skipped.
            if (target) Free(*target);
        }
    }
    destroying = false;
}

void Lifecycle::RunDestroyHooks(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) return RunDestroyHooks(*component);
    // A hook may move children out or in, so look again until nobody is left.
    for (bool again = true; again;) {
        again = false;
        for (const auto& component : static_cast<GameObject&>(target).GetComponentsInChildren<Component>(true)) {
            // Passes over a component that an earlier hook has moved out of the doomed tree.
            if (!component->doomed || component->destroyed) continue;
            RunDestroyHooks(*component);
            again = true;
        }
    }
}

void Lifecycle::RunDestroyHooks(Component& component) {
    // Makes repeated calls harmless, as when a component and its object are both queued.
    if (std::exchange(component.destroyed, true)) return;
    component.StopAllRoutines();
    if (std::exchange(component.live, false)) Call(component, &Component::OnDisable);
    // One that never woke gets no OnDestroy.
    if (component.awake) Call(component, &Component::OnDestroy);
}

void Lifecycle::Free(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) {
        component->EmptyHandles();
        return component->gameObject->Remove(*component);
    }
    auto& root = static_cast<GameObject&>(target);
    RunDestroyHooks(root);  // For whatever a later hook of the batch moved under it.
    // Handles are emptied throughout the tree before any of it is destroyed, so no destructor can
    // reach a half-gone neighbour through one.
    root.Visit(true, [](GameObject& object) {
        object.EmptyHandles();
        for (const auto& component : object.components) component->EmptyHandles();
    });
    // Dropping the returned owner destroys the tree.
    root.Detach();
}

}  // namespace Torvane::Engine
