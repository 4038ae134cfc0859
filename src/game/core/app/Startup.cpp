/*
 * Fills the shared Settings at launch from environment variables and stored preferences. Lookups
 * go through the environment function of a LaunchOptions, so replacing that function changes what
 * the readers here see. ApplyStartupSettings first settles whether this is a dedicated server and
 * only then reads the server variables. A value that does not parse travels up to it as
 * std::invalid_argument and becomes a logged failure and a false result.
 */
#include "game/core/app/Startup.h"

#include "game/core/app/Settings.h"

#include <cstdlib>
#include <stdexcept>

namespace Torvane {
namespace {

/// A year. The warm-up is added to the time of day in Unix seconds, which a value near the largest would overflow.
constexpr std::int64_t kLongestWarmUp = std::int64_t{365} * 24 * 60 * 60;

[[noreturn]] void ThrowUnparsable(std::string_view name, std::string_view value, std::string_view expected) {
    throw std::invalid_argument(fmt::format("{} is \"{}\", but must be {}", name, value, expected));
}

/// An empty or missing variable leaves the setting as it is.
void ReadVariable(std::string_view name, std::string& setting) {
    if (std::string value = LaunchOptions::Current().environment(name); !value.empty()) setting = std::move(value);
}

// The setting and its cap deduce one Number, so a cap must have the setting's own type. The
// setting is written only after the checks, and a throw leaves it as it was. With kLongestWarmUp,
// 31536000 passes and 31536001 throws.
template <std::integral Number>
void ReadVariable(std::string_view name, Number& setting, Number most = std::numeric_limits<Number>::max()) {
    const std::string value = LaunchOptions::Current().environment(name);
    if (value.empty()) return;
    const auto number = Strings::Parse<Number>(value);
    const Number least = std::numeric_limits<Number>::min();
    if (!number || *number > most)
        ThrowUnparsable(name, value, fmt::format("a whole number from {} to {}", least, most));
    setting = *number;
}

void ReadServerEnvironment(Settings& settings) {
    // Assigned before the reads as the default: GAME_HOST_ADDRESS replaces it, and an empty
    // variable leaves it.
    settings.SrvHostAddress = "0.0.0.0";
    ReadVariable("GAME_SERVER_SECRET_KEY", settings.SrvSecretKey);
    ReadVariable("GAME_MODE", settings.SrvGameMode);
    ReadVariable("GAME_MAP_NAME", settings.SrvMapName);
    ReadVariable("GAME_VIEW_MODE", settings.SrvViewMode);
    ReadVariable("GAME_HOST_ADDRESS", settings.SrvHostAddress);
    ReadVariable("GAME_HOST_PORT", settings.SrvPort);
    ReadVariable("GAME_HOST_PORT_VOIP", settings.SrvVOIPPort);
    ReadVariable("GAME_WARMUP_TIME", settings.SrvWarmUpTime, kLongestWarmUp);
    ReadVariable("GAME_BACKEND_URL", settings.BackendURL);
    ReadVariable("GAME_DIFFICULTY", settings.SrvDifficulty);
    // Lowered after the read, so a value that was already in the setting is lowered too.
    settings.SrvViewMode = Strings::ToLower(settings.SrvViewMode);
    if (settings.SrvSecretKey.empty()) Log::Warning("Secret server key empty");
}

}  // namespace

LaunchOptions::LaunchOptions()
    : environment([](std::string_view name) -> std::string {
          // std::getenv needs a terminated string, which a string_view does not promise, hence the
          // copy. Its null for an unset variable must not reach std::string.
          const char* value = std::getenv(std::string(name).c_str());
          return value ? value : "";
      }) {}

LaunchOptions& LaunchOptions::Current() { return Engine::Runtime::Current().Service<LaunchOptions>(); }

bool IsDedicatedServerRequested(const LaunchOptions& options) {
    constexpr std::string_view kName = "GAME_IS_SERVER";
    const std::string value = options.environment(kName);
    const std::string word = Strings::ToLower(Strings::Trim(value));
    // Emptiness is tested on the raw value: an empty one means no, while blanks alone trim to
    // nothing and are rejected. " TRUE " is accepted, "1" is not.
    if (!value.empty() && word != "true" && word != "false") ThrowUnparsable(kName, value, "true or false");
    return word == "true";
}

bool ApplyStartupSettings() {
    Settings& settings = Settings::GetInstance();
    settings.TickrateDelta = 1.0f / static_cast<float>(settings.TickratePlayer);
    try {
        settings.IsServer = IsDedicatedServerRequested(LaunchOptions::Current());
        if (settings.IsServer) ReadServerEnvironment(settings);
        // Nobody watches a dedicated server's world between its steps.
        Engine::Runtime::Current().worldFollowsSteps = settings.IsServer;
    } catch (const std::invalid_argument& error) {
        // Server variables read before the bad one stay in the settings, and the preferences are
        // not loaded.
        FailStartup(error.what());
        return false;
    }
    settings.LoadPrefs();
    ReadVariable("DEBUG_MODE", settings.DebugMode);
    if (!settings.DebugMode.empty()) Log::Info("Debug mode set in : {}", settings.DebugMode);
    return true;
}

void FailStartup(std::string_view message) {
    // Passed as an argument, not as the format: the message can quote a variable's value, and
    // braces in it must stay plain text.
    Log::Error("{}", message);
    Engine::Runtime::Current().Quit(EXIT_FAILURE);
}

}  // namespace Torvane
