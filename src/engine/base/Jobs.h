#pragma once

#include <cstddef>
#include <functional>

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

}  // namespace Torvane::Engine::Jobs
