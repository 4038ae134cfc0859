#pragma once

#include <coroutine>
#include <memory>

#include "engine/scene/Operation.h"

namespace Torvane::Engine {

class RunningRoutine;

/// A coroutine that runs across frames. It does nothing until it is started or awaited by another routine.
///
/// Take parameters by value, and make it a member or a free function: a lambda's captures die at its first wait.
/// GCC 12 destroys some temporaries of a `co_await` expression twice, so name any braced or lambda argument first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().caller; }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RunningRoutine* running = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() { Discard(); }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) const {
        handle.promise().running = caller.promise().running;
        handle.promise().caller = caller;
        return handle;
    }
    void await_resume() const {
        if (handle.promise().error) std::rethrow_exception(handle.promise().error);
    }

private:
    friend class RunningRoutine;

    explicit Routine(Handle handle) : handle(handle) {}
    void Discard() {
        if (handle) std::exchange(handle, nullptr).destroy();
    }

    Handle handle;
};

/// What a routine waits for; made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { Frame, EndOfFrame, PhysicsStep, GameTime, RealTime, Condition };

    explicit Wait(Kind kind, double until = 0, std::function<bool()> condition = {})
        : kind(kind), until(until), condition(std::move(condition)) {}

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const {}

private:
    friend class RunningRoutine;

    Kind kind;
    double until;
    std::function<bool()> condition;
};

Wait NextFrame();
/// After this frame has been drawn.
Wait WaitForEndOfFrame();
Wait WaitForPhysicsStep();
/// Game seconds; at least until the next frame.
Wait WaitForSeconds(double seconds);
Wait WaitForRealSeconds(double seconds);
/// Goes on at once if the condition holds, else asks once a frame.
Wait WaitUntil(std::function<bool()> condition);
Wait operator co_await(std::shared_ptr<const Operation> operation);

/// Names a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(RunningRoutine& running);

    bool IsRunning() const;
    /// A routine that stops itself still runs to its next wait.
    void Stop() const;
    Wait operator co_await() const;

private:
    Ref<RunningRoutine> running;
};

/// Runs `routine` to its first wait; it dies with `owner`. A component uses its own StartRoutine.
RoutineHandle StartRoutine(const Object& owner, Routine routine);

}  // namespace Torvane::Engine
