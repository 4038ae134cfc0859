/*
 * Command-line entry point that measures the chosen server scenarios and, if "drawing" is among
 * the choices, renders a view of each listed map. The names given select rows of kScenarios, which
 * run one after another in table order, not in the order they were typed. The first exception ends
 * the run with exit code 1, and rows already printed stay.
 */
#include <CLI/CLI.hpp>

#include "ServerBench.h"
#include "support/Program.h"

using namespace Torvane;
using namespace Torvane::Bench;

namespace {

// Eye and target are "x,y,z" texts that go to the viewer unchanged.
struct View {
    std::string map;
    std::string eye;
    std::string target;
    int figures = 0;
};

// The columns are name, mode, map, clients, lead-in and measured seconds. "survival" plays 1140 +
// 55 = 1195 s, the twenty minutes that the help text speaks of. A name added here must also go
// into the defaults in main, which double as the list of accepted names.
const Scenario kScenarios[] = {
    {"bots", "tdm", "Hangar", 0, 6, 25},
    {"ten", "tdm", "Hangar", 10, 6, 25},
    {"crowd", "tdm", "Hangar", 32, 6, 25},
    {"royale", "battle_royale", "BR Island", 10, 6, 90},
    {"survival", "survival", "Wilderness", 10, 1140, 55},
};

// Views that leave out the last value have no figures in them.
const View kViews[] = {
    {"Hangar", "20,1.7,-45", "0,4,0", 10},       {"Bhop Base 2", "-11,8,-12", "14,0,50"},
    {"Bhop Base", "88,9,-76", "68,-2,0"},        {"BR Island", "30,62,-500", "90,5,-300"},
    {"Wilderness", "-140,48,-110", "-20,10,60"}, {"Moor", "-20,8,-18", "20,3,22"},
};

void MeasureServers(const std::vector<std::string>& wanted, const Options& options) {
    fmt::print("{:<10}{:<15}{:>8}{:>14}{:>12}{:>10}{:>13}{:>10}\n", "scenario", "mode", "clients", "CPU per 20 ms",
               "p99 frame", "memory", "to a client", "start-up");
    for (const Scenario& scenario : kScenarios) {
        if (std::ranges::count(wanted, scenario.name) == 0) continue;
        const ServerFigures figures = Measure(scenario, options);
        fmt::print("{:<10}{:<15}{:>8}{:>11.2f} ms{:>9.2f} ms{:>6.0f} MiB{:>8.1f} kB/s{:>8.2f} s\n", scenario.name,
                   scenario.mode, scenario.clients, figures.cpuPerTick, figures.slowFrame, figures.memory,
                   figures.bytesPerSecond / 1000, figures.startUp);
        fmt::print("{}", figures.breakdown);
        // A scenario can take minutes, so each row is pushed out as soon as it is known, even into
        // a pipe.
        std::fflush(stdout);
    }
}

/// At 1280 x 720 with the default settings, in software.
void MeasureDrawing() {
    for (const View& view : kViews) {
        const Testing::TempFolder folder;
        std::vector<std::string> arguments{
            "Scene " + view.map, "--at=" + view.eye, "--look=" + view.target, "--frames=100", "-o",
            folder / "view.png"};
        for (int i = 0; i < view.figures; ++i) {
            arguments.push_back(
                fmt::format("--with=Prefabs/Figures/Humanoid@{},0,{},180", 14 + i / 2 * 2, -39 + i % 2 * 4));
        }
        Testing::Program viewer("torvane-view", {"LIBGL_ALWAYS_SOFTWARE=1"}, arguments);
        viewer.Finish();
        fmt::print("{}", viewer.Output());
    }
}

}  // namespace

// Outside the try, only a fault in the option table can throw, and that should stop the program loudly.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    std::vector<std::string> wanted{"bots", "ten", "crowd", "royale", "survival", "drawing"};
    CLI::App app(
        "Measures real dedicated servers over loopback, and the drawing of every map. \"survival\" takes twenty "
        "minutes.");
    // The check gets its own copy of the names, because parsing overwrites `wanted`.
    app.add_option("what", wanted, "What to measure; by default everything")->check(CLI::IsMember(std::vector(wanted)));
    Options options;
    app.add_option("--lead-in", options.leadIn,
                   "Seconds of play before the measuring starts, in place of each scenario's own; a short one profiles "
                   "a match early")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--breakdown", options.breakdown,
                 "Say, in bytes a snapshot, which kinds of object the clients' bytes went to");
    // On a bad option or a request for help, this macro returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        MeasureServers(wanted, options);
        if (std::ranges::count(wanted, "drawing") > 0) MeasureDrawing();
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return 1;
    }
}
