#include "engine/base/Jobs.h"

#include <oneapi/tbb/parallel_for.h>

namespace Torvane::Engine::Jobs {

void ParallelFor(std::size_t count, std::size_t minParallel, const std::function<void(std::size_t)>& job) {
    if (count >= minParallel) return tbb::parallel_for(std::size_t{0}, count, job);
    for (std::size_t index = 0; index < count; ++index) job(index);
}

}  // namespace Torvane::Engine::Jobs
