/*
 * Runs one bake from the command line, with a hash of its own program file as the baker's version,
 * and reports the outcome as text and exit code.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <chrono>

#include "baker/ContentBaker.h"
#include "engine/base/Files.h"
#include "engine/content/PackArchive.h"

// Outside the try, only a fault in the option table can throw, and that should stop the program loudly.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    using namespace Torvane;

    std::string contentFolder, outputFolder;
    CLI::App app("Turns Torvane's content sources into the files that the game reads.");
    app.add_option("content", contentFolder, "The folder of sources")->required();
    app.add_option("output", outputFolder, "Where the baked files and their manifest go")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        const auto start = std::chrono::steady_clock::now();
        // On Linux this path is the running program's own file, so a rebuild that changes its
        // bytes has the content baked anew.
        const std::string version = Engine::Sha256(Engine::Files::ReadBytes("/proc/self/exe"));
        const Baker::BakeReport report = Baker::BakeContent(contentFolder, outputFolder, version);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
        // Prints nothing when all was up to date.
        if (report.baked > 0)
            fmt::print("Baked {} of {} sources in {:.1f} s\n", report.baked, report.sources, elapsed.count());
        // One faulty source is enough for a 1, even though the others were baked.
        return report.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
