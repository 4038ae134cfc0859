#pragma once

#include <sys/types.h>

#include <ctime>
#include <vector>

namespace Torvane::Bench {

/// Watches another process from outside. A server sleeps between frames, so each stretch in which its CPU clock runs is
/// one frame.
class ProcessMeter {
public:
    explicit ProcessMeter(pid_t process);

    /// To be called about every millisecond.
    void Sample(double now);

    /// Milliseconds of CPU, all threads, for each 20 ms sampled.
    double CpuPerTick() const;
    /// Milliseconds of CPU that this share of the frames stayed within.
    double FramePercentile(double share);
    /// The most that it has held in memory, in MiB.
    double PeakMemory() const;

private:
    pid_t process;
    clockid_t cpuClock{};
    double startedAt = 0, sampledAt = 0, busyAt = 0;
    double cpuAtStart = 0, cpuAtFrameStart = 0, cpu = 0;
    std::vector<double> frames;
};

}  // namespace Torvane::Bench
