#pragma once

#include <string>

namespace Torvane::Bench {

struct Scenario {
    std::string name;
    std::string mode;
    std::string map;
    int clients = 0;
    double leadIn = 0;   ///< Seconds of play before the measuring starts.
    double seconds = 0;  ///< Measured.
};

struct Options {
    double leadIn = -1;  ///< Seconds; negative keeps the scenario's own.
    bool breakdown = false;
};

struct ServerFigures {
    double cpuPerTick = 0;      ///< Milliseconds for each 20 ms of play.
    double slowFrame = 0;       ///< Milliseconds, the 99th percentile.
    double memory = 0;          ///< MiB.
    double bytesPerSecond = 0;  ///< Of game packets to one client, without the headers of UDP and the transport.
    double startUp = 0;         ///< Seconds from the launch to the answer to a probe.
    std::string breakdown;      ///< Where the bytes of the clients went, when asked for.
};

/// Plays the scenario on a real backend and a real dedicated server, with clients that run about and fire. Names the
/// server's process when the measuring begins, so that a profiler can be pointed at it.
ServerFigures Measure(const Scenario& scenario, const Options& options);

}  // namespace Torvane::Bench
