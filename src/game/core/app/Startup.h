#pragma once

#include "game/core/BuildSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Torvane {

/// What the process was started with: a run-time service, so that tests can give each runtime its own.
struct LaunchOptions {
    LaunchOptions();
    static LaunchOptions& Current();

    /// The value of an environment variable; empty when it is not set.
    std::function<std::string(std::string_view name)> environment;
    std::uint16_t singlePlayerPort = BuildSettings::kGamePort;
};

/// Whether GAME_IS_SERVER asks for a dedicated server. Throws `std::invalid_argument` unless it is empty or a boolean.
bool IsDedicatedServerRequested(const LaunchOptions& options);

/// The first thing that the start-up screen does: sets the tick length and the frame rate, copies the environment
/// into `Settings` and loads the preferences. A variable that does not parse fails the start and gives false.
bool ApplyStartupSettings();

/// Ends a start that cannot work: logs the one line that says why, and has the process exit with 1.
void FailStartup(std::string_view message);

}  // namespace Torvane
