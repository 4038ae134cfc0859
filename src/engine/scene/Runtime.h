#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/RandomSource.h"
#include "engine/scene/Object.h"

namespace Torvane::Engine {

/// A service that takes part in the frame. The hooks stand in the order of the frame.
class System : public Object {
public:
    /// Lower goes first within a phase; equal ones go in creation order.
    virtual int Order() const { return 0; }

    /// Devices, pointer events, finished requests.
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate.
    virtual void PhysicsStep(float /*seconds*/) {}
    /// After updates and routines, before late updates.
    virtual void Animate() {}
    /// After destruction: layout, particles, sound.
    virtual void PrepareDrawing() {}
    virtual void Draw() {}
    /// Once, when the scenes are gone and every service still stands.
    virtual void Shutdown() {}
};

struct RuntimeOptions {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::uint64_t seed = RandomSource::FreshSeed();
    std::string dataFolder;  ///< Where saves and preferences go; empty for the user's own.
};

struct FrameTime {
    std::int64_t frame = 0;
    double now = 0;
    float delta = 0;
};

/// One running game: its scenes, clocks, random source and services. Nothing else is global, so several can be stepped
/// in turn. Making or stepping one makes it the current one of its thread.
class Runtime {
public:
    /// Makes a runtime the current one for as long as it lives.
    class Scope {
    public:
        explicit Scope(Runtime& runtime);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Runtime* previous;
    };

    explicit Runtime(RuntimeOptions options = {});
    /// Runs the quit hooks if that has not happened, unloads the scenes, then ends the services, the newest first.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Throws when there is none.
    static Runtime& Current();
    static bool HasCurrent();
    void MakeCurrent();

    /// Runs one frame, as long as the time that the clock has moved since the last; see worldFollowsSteps for one that
    /// covers none.
    void Frame();

    /// Asks whoever steps the frames to stop. The first exit code stands.
    void Quit(int code = 0);
    bool IsQuitting() const { return quitting; }
    int ExitCode() const { return exitCode; }
    /// Calls OnApplicationQuit of every component, once.
    void RunQuitHooks();
    /// Frames a second that whoever steps the frames should hold; 0 or less for no limit.
    int targetFrameRate = 60;
    /// For a runtime that nobody watches, such as a dedicated server: a frame in which no physics step falls due then
    /// leaves the world alone. It begins the frame for the systems, runs the pending starts and the updates of the
    /// components whose type updates in every frame (such as a network pump), and neither game time nor the frame count
    /// moves in it, so the next frame that runs the world covers its length. The world so moves once a step, which is
    /// all that its steps and ticks read, however many frames a second are made.
    bool worldFollowsSteps = false;

    /// This runtime's `T`, made on first use.
    template <class T>
    T& Service() {
        T* service = FindService<T>();
        return service ? *service : Provide<T>(std::make_shared<T>());
    }

    template <class T>
    T* FindService() {
        const std::size_t index = ServiceIndex<T>();
        return index < servicesByIndex.size() ? static_cast<T*>(servicesByIndex[index]) : nullptr;
    }

    /// Installs the implementation of an interface, or a service that needs arguments.
    template <class T>
    T& Provide(std::shared_ptr<T> service) {
        System* system = nullptr;
        if constexpr (std::is_polymorphic_v<T>) system = dynamic_cast<System*>(service.get());
        Add(ServiceIndex<T>(), service, system);
        return *service;
    }

    const Clock& GetClock() const { return *options.clock; }
    const FrameTime& GetTime() const { return time; }
    double RealTime() const { return GetClock().Monotonic() - startedAt; }
    RandomSource& GetRandom() { return random; }
    const std::string& DataFolder() const { return options.dataFolder; }

private:
    /// Numbers the service types as they are first asked for, in every runtime alike.
    static std::size_t NextServiceIndex();
    template <class T>
    static std::size_t ServiceIndex() {
        static const std::size_t index = NextServiceIndex();
        return index;
    }

    void Add(std::size_t index, std::shared_ptr<void> service, System* system);
    template <class Call>
    void ForEachSystem(Call call);
    /// The game time that a frame starting now would cover.
    double FrameLength(double clockNow) const;
    /// See worldFollowsSteps.
    void PumpOnly();
    void AdvanceTime();
    void StepPhysics();

    RuntimeOptions options;
    RandomSource random;
    FrameTime time;
    double startedAt;
    double lastFrameAt;
    double simulatedUntil = 0;  ///< The game time of the last physics step.
    bool skipElapsedTime = true;
    bool quitting = false;
    bool quitHooksRan = false;
    int exitCode = 0;

    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> services;  ///< In creation order.
    std::vector<void*> servicesByIndex;                                   ///< Null where there is none.
    std::vector<System*> systems;
    std::vector<System*> newSystems;
};

/// The current runtime's slot for the one `T`, from which a `GetInstance()` answers.
template <class T>
Ref<T>& Singleton() {
    return Runtime::Current().Service<Ref<T>>();
}

/// The current runtime's clocks, in seconds.
namespace Time {

inline constexpr float kFixedDelta = 0.02f;  ///< The length of a physics step.
inline constexpr double kTolerance = 1e-7;   ///< Keeps rounding from making a deadline miss its frame.

/// Game time: the sum of the frames' lengths. It stands still within a frame.
double Now();
/// The frame's length, at most 1; in a physics step, the step's; 0 in a frame that leaves the world alone.
float Delta();
/// Since the runtime was made, whatever the frames did.
double Real();
double Unix();
std::int64_t FrameCount();

}  // namespace Time

/// The current runtime's random source; see RandomSource.
namespace Random {

inline RandomSource& Source() { return Runtime::Current().GetRandom(); }
inline float Value() { return Source().Value(); }
inline int Range(int min, int max) { return Source().Range(min, max); }
inline float Range(float min, float max) { return Source().Range(min, max); }
/// One entry of a list that is not empty.
template <class List>
const auto& Pick(const List& list) {
    return list[static_cast<std::size_t>(Range(0, static_cast<int>(std::size(list))))];
}
inline Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }

}  // namespace Random
}  // namespace Torvane::Engine
