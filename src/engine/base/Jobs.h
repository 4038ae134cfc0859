#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace Torvane::Engine::Jobs {

/// Calls `job` for every index below `count` and returns when all are done. With fewer than `minParallel` items, too
/// few to pay for waking a thread, they run inline and in order. A job must not touch scene objects or the runtime.
void ParallelFor(std::size_t count, std::size_t minParallel, const std::function<void(std::size_t)>& job);

/// While it lives, every `minParallel` above `limit` counts as `limit`: a small match then takes the paths that only a
/// crowded one takes otherwise, which is how the thread checks reach them.
class LowerThreshold {
public:
    explicit LowerThreshold(std::size_t limit);
    ~LowerThreshold();
    LowerThreshold(const LowerThreshold&) = delete;
    LowerThreshold& operator=(const LowerThreshold&) = delete;

private:
    std::size_t previous;
};

/// Work that waits, such as on the disk, on a thread of its own, so that neither its caller nor the parallel jobs wait
/// with it. The job must not touch what its caller goes on changing: it owns what it works on, and the caller looks at
/// the result once IsDone. It must catch what it throws.
class Background {
public:
    /// Throws when no thread can be started for it.
    explicit Background(std::function<void()> job);
    /// Waits for the job.
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool IsDone() const;
    /// Returns when the job has ended. A held one starts at once.
    void Wait();

private:
    struct State;
    std::unique_ptr<State> state;
};

/// While it lives, background jobs do not start until somebody waits for them, so that a test sees what their caller
/// does before they end.
class HoldBackground {
public:
    HoldBackground();
    /// Lets the held jobs go.
    ~HoldBackground();
    HoldBackground(const HoldBackground&) = delete;
    HoldBackground& operator=(const HoldBackground&) = delete;
};

}  // namespace Torvane::Engine::Jobs
