/*
 * Derives CPU use and frame times of another process from repeated readings of its CPU clock.
 * Sample must run often, because a frame is recognised only by the clock standing still after it;
 * the other methods work on what the samples left behind, except PeakMemory, which asks the
 * kernel.
 */
#include "ProcessMeter.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace Torvane::Bench {
namespace {

/// The clock of a running process is brought up to date only at the scheduler's ticks, which are at most 4 ms apart.
constexpr double kGapBetweenFrames = 0.005;

}  // namespace

ProcessMeter::ProcessMeter(pid_t process) : process(process) { clock_getcpuclockid(process, &cpuClock); }

void ProcessMeter::Sample(double now) {
    timespec time{};
    if (clock_gettime(cpuClock, &time) != 0) Engine::Fail("the server has ended");
    const double milliseconds = static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    // The first sample only sets the baseline, so CPU time spent before it is not counted.
    if (startedAt == 0) {
        startedAt = now;
        cpuAtStart = cpuAtFrameStart = milliseconds;
    }
    if (milliseconds != cpu) {
        busyAt = now;
    } else if (now - busyAt > kGapBetweenFrames && cpu > cpuAtFrameStart) {
        frames.push_back(cpu - cpuAtFrameStart);
        cpuAtFrameStart = cpu;
    }
    cpu = milliseconds;
    sampledAt = now;
}

// Milliseconds of CPU per second, times 0.02 s: 500 ms over 10 s gives 1 ms. It needs two samples
// taken at different times.
double ProcessMeter::CpuPerTick() const { return (cpu - cpuAtStart) / (sampledAt - startedAt) * 0.02; }

double ProcessMeter::FramePercentile(double share) {
    if (frames.empty()) return 0;
    // Sorts the stored frames in place, so their order in time is lost. With 200 frames, a share
    // of 0.99 picks index 197.
    std::ranges::sort(frames);
    return frames[static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))];
}

double ProcessMeter::PeakMemory() const {
    constexpr std::string_view kLabel = "VmHWM:";
    // The kernel gives the figure in kB, so 204800 becomes 200 MiB. The process must still be
    // running, and the peak covers its whole life, not just the sampled stretch.
    const std::string status = Engine::Files::ReadText(fmt::format("/proc/{}/status", process));
    return std::stod(status.substr(status.find(kLabel) + kLabel.size())) / 1024;
}

}  // namespace Torvane::Bench
