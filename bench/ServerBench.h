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

struct ServerFigures {
    double cpuPerTick = 0;      ///< Milliseconds for each 20 ms of play.
    double slowFrame = 0;       ///< Milliseconds, the 99th percentile.
    double memory = 0;          ///< MiB.
    double bytesPerSecond = 0;  ///< Of game packets to one client, without the headers of UDP and the transport.
    double startUp = 0;         ///< Seconds from the launch to the answer to a probe.
};

/// Plays the scenario on a real backend and a real dedicated server, with clients that run about and fire.
ServerFigures Measure(const Scenario& scenario);

}  // namespace Torvane::Bench
