#pragma once

#include <vector>

#include "engine/scene/Routine.h"

namespace Torvane::Engine {

/// A started routine, with those that it awaits.
class RunningRoutine final : public Object {
public:
    RunningRoutine(const Object& owner, Routine routine);

    void Resume();
    void Suspend(Routine::Handle innermost, Wait reason);
    void Stop();
    bool IsOver() const { return stopped || !owner; }
    bool IsExecuting() const { return executing; }
    /// `phase` is Frame, EndOfFrame or PhysicsStep.
    void ResumeIfDue(Wait::Kind phase);

private:
    bool IsDue(Wait::Kind phase) const;

    Ref<const Object> owner;
    Routine routine;
    Routine::Handle next;
    Wait wait{Wait::Kind::Frame};
    std::int64_t suspendedInFrame = 0;
    bool executing = false;
    bool stopped = false;
};

/// Resumes a runtime's routines in the order in which they were started.
class RoutineRunner {
public:
    RunningRoutine& Add(const Object& owner, Routine routine);
    void Run(Wait::Kind phase);

private:
    std::vector<std::unique_ptr<RunningRoutine>> routines;
};

}  // namespace Torvane::Engine
