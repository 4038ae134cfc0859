#include "engine/base/Jobs.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TORVANE_THREAD_CHECKS 1
#endif
#elif defined(__SANITIZE_THREAD__)
#define TORVANE_THREAD_CHECKS 1
#endif

#ifdef TORVANE_THREAD_CHECKS
#include <vector>
#else
#include <oneapi/tbb/parallel_for.h>
#endif

namespace Torvane::Engine::Jobs {
namespace {

std::atomic<std::size_t> threshold = SIZE_MAX;

/// What HoldBackground holds back.
std::mutex holdMutex;
std::condition_variable holdReleased;
int holds = 0;

#ifdef TORVANE_THREAD_CHECKS
/// The thread checks cannot see how oneTBB hands its threads their work, and would take every job for a race with its
/// caller. Under them, the items go to threads whose start and end they can see.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) job(index);
    };
    const std::size_t helpers = std::min<std::size_t>(count, std::max(std::thread::hardware_concurrency(), 2u)) - 1;
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
}
#else
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    tbb::parallel_for(std::size_t{0}, count, job);
}
#endif

}  // namespace

void ParallelFor(std::size_t count, std::size_t minParallel, const std::function<void(std::size_t)>& job) {
    if (count >= std::min(minParallel, threshold.load(std::memory_order_relaxed))) return RunInParallel(count, job);
    for (std::size_t index = 0; index < count; ++index) job(index);
}

struct Background::State {
    bool isWaitedFor = false;  ///< Under `holdMutex`.
    std::atomic<bool> isDone = false;
    std::jthread thread;
};

// A thread of its own rather than one of the parallel jobs': a job that waits on the disk for a tenth of a second would
// keep one of those from the frame's work.
Background::Background(std::function<void()> job) : state(std::make_unique<State>()) {
    state->thread = std::jthread([state = state.get(), job = std::move(job)] {
        {
            std::unique_lock lock(holdMutex);
            holdReleased.wait(lock, [state] { return holds == 0 || state->isWaitedFor; });
        }
        job();
        state->isDone.store(true, std::memory_order_release);
    });
}

Background::~Background() { Wait(); }

bool Background::IsDone() const { return state->isDone.load(std::memory_order_acquire); }

void Background::Wait() {
    if (!state->thread.joinable()) return;
    {
        const std::lock_guard lock(holdMutex);
        state->isWaitedFor = true;
    }
    holdReleased.notify_all();
    state->thread.join();
}

HoldBackground::HoldBackground() {
    const std::lock_guard lock(holdMutex);
    ++holds;
}

HoldBackground::~HoldBackground() {
    {
        const std::lock_guard lock(holdMutex);
        --holds;
    }
    holdReleased.notify_all();
}

LowerThreshold::LowerThreshold(std::size_t limit) : previous(threshold.exchange(limit)) {}

LowerThreshold::~LowerThreshold() { threshold = previous; }

}  // namespace Torvane::Engine::Jobs
