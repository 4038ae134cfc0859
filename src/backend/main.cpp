/*
 * Reads the options and settings, then runs the backend until SIGINT or SIGTERM arrives. The loop
 * that waits for these signals also sweeps the service about once a second. An exception on the
 * way is logged and ends the program with 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "backend/HttpServer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/ContentLibrary.h"
#include "game/core/BuildSettings.h"

using namespace Torvane;
using namespace Torvane::Backend;
using namespace Torvane::Engine;

namespace {

void Serve(Config config) {
    // Blocked before any thread starts, so that they arrive only below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (const std::size_t removed = Files::RemoveAbandonedTemporaries(config.dataFolder))
        Log::Info("Removed {} files that an earlier run left half written", removed);
    // The server comes first because its URL may have to complete the config that the service
    // copies, but it starts only once there is a service to hand it.
    HttpServer server(config);
    if (config.launcher.backendUrl.empty()) config.launcher.backendUrl = server.Url();
    Service service(config, Catalogue::Read(ContentLibrary::DefaultFolder()));
    server.Start(service);
    Log::Info("Listening on {}{}", server.Url(),
              config.sandbox ? " (sandbox: purchases and ads are not verified)" : "");

    // A timeout gives -1 and leads to a sweep; a signal gives its positive number and ends the
    // loop.
    const timespec second{1, 0};
    while (sigtimedwait(&stopSignals, nullptr, &second) < 0) service.Sweep();
    // The service is declared later and so destroyed first; the server has to stop before that.
    server.Stop();
}

}  // namespace

// Outside the try, only a fault in the option table can throw, and that should stop the program loudly.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    std::string dataFolder = Files::DefaultDataFolder() + "/backend";
    std::string configFile;
    bool sandbox = false;
    CLI::App app("Torvane's backend: accounts, items, statistics and matchmaking.");
    app.add_option("--data", dataFolder, "The folder of the database, the outbox and the servers")
        ->capture_default_str();
    app.add_option("--config", configFile, "The settings; by default backend.json in the data folder, if it exists");
    app.add_flag("--sandbox", sandbox, "Credit purchases and ad rewards without asking a store");
    app.set_version_flag("--version", std::string(BuildSettings::kVersion));
    // Returns from main by itself after --help, --version or a bad option.
    CLI11_PARSE(app, argc, argv);

    try {
        if (configFile.empty() && Files::Exists(dataFolder + "/backend.json"))
            configFile = dataFolder + "/backend.json";
        Config config = configFile.empty() ? Config{} : Config::Read(configFile);
        config.dataFolder = std::filesystem::absolute(dataFolder);  // A launcher may change the working folder.
        // Either the file or the flag turns the sandbox on; the flag cannot turn it off.
        config.sandbox = config.sandbox || sandbox;
        Serve(config);
        return 0;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return 1;
    }
}
