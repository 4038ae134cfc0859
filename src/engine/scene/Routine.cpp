/*
 * Drives started routines across frames, each held as a RunningRoutine in the current runtime's
 * RoutineRunner. Resuming one runs its innermost coroutine until a `co_await` hands a Wait to
 * Suspend, which records where to go on and when. Runtime::Frame then calls Run once for each
 * phase, and IsDue picks the routines to resume.
 */
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

void Wait::await_suspend(Routine::Handle waiting) { waiting.promise().running->Suspend(waiting, std::move(*this)); }

Wait NextFrame() { return Wait(Wait::Kind::Frame); }
Wait WaitForEndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
Wait WaitForPhysicsStep() { return Wait(Wait::Kind::PhysicsStep); }
// The deadline is set when the Wait is made: at game time 10, waiting 0.5 s gives 10.5, and the
// first later frame to reach that resumes the routine.
Wait WaitForSeconds(double seconds) { return Wait(Wait::Kind::GameTime, Time::Now() + seconds); }
Wait WaitForRealSeconds(double seconds) { return Wait(Wait::Kind::RealTime, Time::Real() + seconds); }
Wait WaitUntil(std::function<bool()> condition) { return Wait(Wait::Kind::Condition, 0, std::move(condition)); }

Wait operator co_await(std::shared_ptr<const Operation> operation) {
    // The captured pointer keeps the operation alive during the wait. A failed operation ends the
    // wait too.
    return WaitUntil([operation] { return operation->IsDone(); });
}

RoutineHandle::RoutineHandle(RunningRoutine& running) : running(running) {}

bool RoutineHandle::IsRunning() const { return running && !running->IsOver(); }

void RoutineHandle::Stop() const {
    if (running) running->Stop();
}

Wait RoutineHandle::operator co_await() const {
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle StartRoutine(const Object& owner, Routine routine) {
    RunningRoutine& running = Runtime::Current().Service<RoutineRunner>().Add(owner, std::move(routine));
    running.Resume();
    return RoutineHandle(running);
}

RunningRoutine::RunningRoutine(const Object& owner, Routine started)
    : owner(owner), routine(std::move(started)), next(routine.handle) {
    // Awaited routines copy this pointer from their caller, so a wait at any depth reaches this
    // object.
    next.promise().running = this;
}

void RunningRoutine::Resume() {
    // While this is set, Stop leaves the coroutine alone, since destroying it in the midst of its
    // own code is undefined; the last line of Resume discards it instead.
    executing = true;
    next.resume();
    executing = false;
    if (routine.handle.done()) {
        stopped = true;
        try {
            routine.await_resume();
        } catch (const std::exception& error) {
            LogFailure(owner.Get(), error);
        }
    }
    if (stopped) routine.Discard();
}

void RunningRoutine::Suspend(Routine::Handle innermost, Wait reason) {
    next = innermost;
    wait = std::move(reason);
    suspendedInFrame = Time::FrameCount();
}

void RunningRoutine::Stop() {
    stopped = true;
    if (!executing) routine.Discard();
}

bool RunningRoutine::IsDue(Wait::Kind phase) const {
    if (phase != Wait::Kind::Frame) return wait.kind == phase;
    // A wait begun in this frame's Update is not over in the same frame, even for 0 seconds.
    if (suspendedInFrame == Time::FrameCount()) return false;
    switch (wait.kind) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::GameTime: return Time::Now() + Time::kTolerance >= wait.until;
        case Wait::Kind::RealTime: return Time::Real() + Time::kTolerance >= wait.until;
        case Wait::Kind::Condition: return wait.condition();
        default: return false;
    }
}

void RunningRoutine::ResumeIfDue(Wait::Kind phase) {
    try {
        // Checked again because the condition may itself stop the routine or destroy its owner.
        if (!IsOver() && IsDue(phase) && !IsOver()) Resume();
    } catch (const std::exception& error) {  // The condition threw.
        LogFailure(owner.Get(), error);
        Stop();
    }
}

RunningRoutine& RoutineRunner::Add(const Object& owner, Routine routine) {
    // Held by pointer, so that references and the promise's `running` survive growth of the list.
    return *routines.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
}

void RoutineRunner::Run(Wait::Kind phase) {
    // The count is fixed first: routines started during this pass wait for a later Run.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) routines[i]->ResumeIfDue(phase);
    // The destructors of a routine's locals may start others, so they run before the list is compacted.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->IsOver()) routines[i]->Stop();
    }
    std::erase_if(routines, [](const auto& running) { return running->IsOver() && !running->IsExecuting(); });
}

}  // namespace Torvane::Engine
