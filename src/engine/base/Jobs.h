#pragma once

#include <cstddef>
#include <functional>

namespace Torvane::Engine::Jobs {

/// Calls `job` for every index below `count` and returns when all are done. With fewer than `minParallel` items, too
/// few to pay for waking a thread, they run inline and in order. A job must not touch scene objects or the runtime.
void ParallelFor(std::size_t count, std::size_t minParallel, const std::function<void(std::size_t)>& job);

}  // namespace Torvane::Engine::Jobs
