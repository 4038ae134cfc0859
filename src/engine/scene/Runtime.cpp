/*
 * Steps one game and owns its services, reached through a pointer to the thread's current runtime.
 * Frame advances game time, catches up with physics in fixed steps, then runs updates, routines
 * and drawing, and finishes at most one scene load last. Services that are Systems are also kept
 * sorted by Order, and ForEachSystem calls them in each phase.
 */
#include "engine/scene/Runtime.h"

#include <atomic>

#include "engine/base/Files.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {
namespace {

// Must equal Time::kFixedDelta, the step length that hooks are given.
constexpr double kStepSeconds = 0.02;
// Longer gaps are cut: after a 5 s stall the game moves on by 1 s, about 50 physics steps.
constexpr double kLongestFrame = 1;

thread_local Runtime* current = nullptr;

}  // namespace

Runtime::Scope::Scope(Runtime& runtime) : previous(std::exchange(current, &runtime)) {}

Runtime::Scope::~Scope() { current = previous; }

Runtime::Runtime(RuntimeOptions chosen)
    : options(std::move(chosen)), random(options.seed), startedAt(GetClock().Monotonic()), lastFrameAt(startedAt) {
    if (options.dataFolder.empty()) options.dataFolder = Files::DefaultDataFolder();
    MakeCurrent();
    // Made first, so they are ended after services made later, and Scenes goes before Lifecycle.
    Service<Lifecycle>();
    Service<Scenes>();
}

Runtime::~Runtime() {
    Runtime* previous = std::exchange(current, this);
    RunQuitHooks();
    Scenes::Current().UnloadEverything();
    ForEachSystem([](System& system) { system.Shutdown(); });
    while (!services.empty()) {
        // Taken off the list before it is destroyed, so a service that its destructor creates is
        // appended and ended by a later round. The index entry stays until the destructor has run.
        auto [index, service] = std::move(services.back());
        services.pop_back();
        service.reset();
        servicesByIndex[index] = nullptr;
    }
    current = previous == this ? nullptr : previous;
}

Runtime& Runtime::Current() {
    if (!current) throw Error("no runtime is current on this thread");
    return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::MakeCurrent() { current = this; }

std::size_t Runtime::NextServiceIndex() {
    // Atomic because runtimes on different threads share the numbering.
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void Runtime::Add(std::size_t index, std::shared_ptr<void> service, System* system) {
    if (index >= servicesByIndex.size()) servicesByIndex.resize(index + 1);
    servicesByIndex[index] = service.get();
    services.emplace_back(index, std::move(service));
    // Only queued here, since a system may be created while `systems` is being walked; the next
    // ForEachSystem takes it in.
    if (system) newSystems.push_back(system);
}

template <class Call>
void Runtime::ForEachSystem(Call call) {
    for (System* system : std::exchange(newSystems, {})) {
        systems.insert(std::ranges::upper_bound(systems, system->Order(), {}, &System::Order), system);
    }
    for (System* system : systems) Guarded(*system, [&] { call(*system); });
}

void Runtime::Frame() {
    MakeCurrent();
    // With steps done until 1.00 and game time at 1.005, a length of 0.004 reaches 1.009, short of
    // 1.02, so the frame only pumps. As lastFrameAt stays put, the length grows until a step falls
    // due.
    if (worldFollowsSteps &&
        simulatedUntil + kStepSeconds > time.now + FrameLength(GetClock().Monotonic()) + Time::kTolerance) {
        PumpOnly();
        return;
    }
    Lifecycle& lifecycle = Service<Lifecycle>();
    RoutineRunner& routines = Service<RoutineRunner>();

    AdvanceTime();
    ForEachSystem([](System& system) { system.BeginFrame(); });
    StepPhysics();
    lifecycle.Run(Phase::Update);
    routines.Run(Wait::Kind::Frame);
    ForEachSystem([](System& system) { system.Animate(); });
    lifecycle.Run(Phase::LateUpdate);
    lifecycle.DestroyDoomed();
    ForEachSystem([](System& system) { system.PrepareDrawing(); });
    ForEachSystem([](System& system) { system.Draw(); });
    routines.Run(Wait::Kind::EndOfFrame);
    // The next frame then counts as one step long, so the time spent loading does not enter the
    // game.
    skipElapsedTime = Scenes::Current().FinishNextLoad();
}

double Runtime::FrameLength(double clockNow) const {
    return skipElapsedTime ? kStepSeconds : std::min(clockNow - lastFrameAt, kLongestFrame);
}

void Runtime::PumpOnly() {
    time.delta = 0;
    ForEachSystem([](System& system) { system.BeginFrame(); });
    Service<Lifecycle>().RunEveryFrameUpdates();
}

void Runtime::AdvanceTime() {
    const double clockNow = GetClock().Monotonic();
    const double length = FrameLength(clockNow);
    // Moves on even when the length was cut or replaced, so the dropped time is not made up later.
    lastFrameAt = clockNow;
    time = {time.frame + 1, time.now + length, static_cast<float>(length)};
}

void Runtime::StepPhysics() {
    Lifecycle& lifecycle = Service<Lifecycle>();
    lifecycle.RunStarts();
    const FrameTime wholeFrame = time;
    // From 0.10 with game time 0.145, this steps to 0.12 and 0.14 and leaves 0.005 for later
    // frames. A short frame may have no step.
    while (simulatedUntil + kStepSeconds <= wholeFrame.now + Time::kTolerance) {
        simulatedUntil += kStepSeconds;
        time.delta = Time::kFixedDelta;
        lifecycle.Run(Phase::FixedUpdate);
        ForEachSystem([](System& system) { system.PhysicsStep(Time::kFixedDelta); });
        Service<RoutineRunner>().Run(Wait::Kind::PhysicsStep);
    }
    time = wholeFrame;
}

void Runtime::Quit(int code) {
    if (!std::exchange(quitting, true)) exitCode = code;
}

void Runtime::RunQuitHooks() {
    // Set before the hooks run, so a hook that gets here again, or the destructor later, does
    // nothing.
    if (std::exchange(quitHooksRan, true)) return;
    const Scope scope(*this);
    Scenes::Current().Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

double Time::Now() { return Runtime::Current().GetTime().now; }
float Time::Delta() { return Runtime::Current().GetTime().delta; }
double Time::Real() { return Runtime::Current().RealTime(); }
double Time::Unix() { return Runtime::Current().GetClock().Unix(); }
std::int64_t Time::FrameCount() { return Runtime::Current().GetTime().frame; }

}  // namespace Torvane::Engine
