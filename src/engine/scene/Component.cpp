/*
 * Starts and stops a component's routines, and hands enabling and destruction on to Lifecycle.
 * Each started routine leaves a handle in `routines`, through which StopAllRoutines reaches it;
 * After is merely a routine that waits first.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineRunner.h"

namespace Torvane::Engine {
namespace {

// Parameters are taken by value because the coroutine must still hold them after the wait.
Routine Delayed(double seconds, std::function<void()> action) {
    co_await WaitForSeconds(seconds);
    action();
}

}  // namespace

std::string Component::DebugName() const { return fmt::format("{} ({})", gameObject->Path(), Object::DebugName()); }

void Component::SetEnabled(bool value) {
    enabled = value;
    // Before Awake only the flag is stored.
    if (awake) Lifecycle::Current().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject->IsActiveInHierarchy()) {
        if (!doomed) Log::Error("{}: cannot start a routine on an inactive object", DebugName());
        return {};
    }
    // Handles of ended routines are dropped here, so they do not pile up over many starts.
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // Listed before it runs, since its first stretch may already deactivate or destroy the object.
    RunningRoutine& running = Runtime::Current().Service<RoutineRunner>().Add(*this, std::move(routine));
    routines.emplace_back(running);
    running.Resume();
    // If the first stretch doomed this component, the routine must not stay behind waiting.
    if (doomed) running.Stop();
    return RoutineHandle(running);
}

RoutineHandle Component::After(double seconds, std::function<void()> action) {
    return StartRoutine(Delayed(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
    // The list is emptied first, so the loop walks its own copy whatever stopping a routine does
    // to `routines`.
    for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::WatchTransform(bool watch) { GetTransform().Watch(*this, watch); }

void Destroy(GameObject& object, double delay) { Lifecycle::Current().Destroy(object, delay); }

void Destroy(Component& component, double delay) { Lifecycle::Current().Destroy(component, delay); }

}  // namespace Torvane::Engine
