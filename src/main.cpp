#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "engine/base/LargePages.h"
#include "engine/platform/Window.h"
#include "game/Application.h"
#include "game/core/app/Settings.h"
#include "game/core/app/Startup.h"

namespace {

using namespace Torvane;
using Clock = std::chrono::steady_clock;

constexpr const char* kServerHelp = R"(With GAME_IS_SERVER=true it is a dedicated server, set up by the environment:
  GAME_MODE, GAME_MAP_NAME    What to host (tdm, Hangar)
  GAME_HOST_PORT              UDP port (28655)
  GAME_WARMUP_TIME            Seconds, up to a year
  GAME_VIEW_MODE              "fpp" for first person only
  GAME_DIFFICULTY             "peaceful" switches the AI off
  GAME_BACKEND_URL, GAME_SERVER_SECRET_KEY)";

struct Options {
    std::string backend;
    std::string scene;
    bool touch = false;
    bool verbose = false;
};

std::atomic<bool> stopRequested = false;

void HandleSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stopRequested = true; });
    std::signal(SIGPIPE, SIG_IGN);
}

/// Steps frames until the game or a signal asks to stop, sleeping away what each frame leaves of its time.
void RunFrames(Engine::Runtime& runtime) {
    for (auto due = Clock::now(); !runtime.IsQuitting() && !stopRequested;) {
        runtime.Frame();
        if (runtime.targetFrameRate <= 0) continue;
        // Counting from the last deadline keeps the rate exact. Time lost to a long frame is not made up for.
        due = std::max(due + Clock::duration(std::chrono::seconds(1)) / runtime.targetFrameRate, Clock::now());
        std::this_thread::sleep_until(due);
    }
}

int Run(const Options& options) {
    Engine::Runtime runtime;
    if (const std::size_t removed = Engine::Files::RemoveAbandonedTemporaries(runtime.DataFolder()))
        Log::Info("Removed {} files that an earlier run left half written", removed);
    Settings& settings = Settings::GetInstance();
    if (!options.backend.empty()) settings.BackendURL = options.backend;
    settings.ForceEnableMobileInput = options.touch;

    StartApplication(Engine::ContentLibrary::DefaultFolder());
    const bool dedicated = IsDedicatedServerRequested(LaunchOptions::Current());
    if (!dedicated) {
        Engine::OpenWindow({.title = "Torvane"});
        Engine::Audio::Current().OpenDevice();
    }
    if (!options.scene.empty()) OpenSceneAfterStartup(options.scene);

    RunFrames(runtime);
    runtime.RunQuitHooks();
    return runtime.ExitCode();
}

}  // namespace

// Outside the try, only a fault in the option table can throw, and that should stop the program loudly.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    Options options;
    CLI::App app("Torvane: a multiplayer shooter.");
    app.add_option("--backend", options.backend, "The backend's base address")->option_text("URL");
    app.add_option("--scene", options.scene, "Open this scene in place of the login")->option_text("NAME");
    app.add_flag("--touch", options.touch, "Use the touch controls");
    app.add_flag("--verbose", options.verbose, "Also log the details that help to chase a fault");
    app.set_version_flag("--version", std::string(BuildSettings::kVersion));
    app.footer(kServerHelp);
    try {
        app.parse(argc, argv);
        Log::ShowDebug(options.verbose);
        // A dedicated server spends most of its time waking to cold memory, which large pages make cheaper.
        if (IsDedicatedServerRequested(LaunchOptions{})) Engine::RestartWithLargePages(argv);
        HandleSignals();
        return Run(options);
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
