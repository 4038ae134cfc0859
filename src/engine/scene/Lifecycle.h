#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace Torvane::Engine {

/// Gives components their hooks, from Awake to OnDestroy. Only the scene module talks to it.
class Lifecycle {
public:
    static Lifecycle& Current();

    /// A component has been attached.
    void Enrol(Component& component);
    /// Runs the hooks that a change of activity or of the enabled flag calls for.
    void Refresh(Component& component);
    void Refresh(const std::vector<Ref<Component>>& components);

    void RunStarts();
    /// Pending starts, then the phase's hook in creation order.
    void Run(Phase phase);
    /// Pending starts, then Update of the components whose type updates in every frame (ObjectType).
    void RunEveryFrameUpdates();

    void Destroy(GameObject& object, double delay);
    void Destroy(Component& component, double delay);
    /// An object shares the fate of its new parent, and escapes that of its old one.
    void InheritDoom(GameObject& object);
    /// The destruction phase.
    void DestroyDoomed();
    /// See GameObject::AnyAwaitsDestruction.
    bool AnyAwaitsDestruction() const { return destroying || !doomed.empty(); }

    /// See GameObject::HierarchyRevision.
    std::uint64_t HierarchyRevision() const { return hierarchyRevision; }
    void NoteHierarchyChange() { ++hierarchyRevision; }

private:
    struct PhaseList {
        std::vector<Ref<Component>> members;  ///< In creation order.
        std::vector<Ref<Component>> joining;
    };

    void Run(PhaseList& list, void (Component::*hook)());
    void Doom(Object& target, double delay);
    void MarkDoomed(Object& target);
    void RunDestroyHooks(Object& target);
    void RunDestroyHooks(Component& component);
    void Free(Object& target);

    std::uint64_t nextSerial = 0;
    std::uint64_t hierarchyRevision = 0;
    bool destroying = false;  ///< Within the destruction phase.
    std::vector<Ref<Component>> pendingStarts;
    std::array<PhaseList, 3> phases;
    PhaseList everyFrameUpdates;  ///< Those that update also do so in the Update phase, in frames that run the world.
    std::vector<Ref<Object>> doomed;
    std::multimap<double, Ref<Object>> delayed;  ///< By game time.
};

}  // namespace Torvane::Engine
