/*
 * Turns the command line into Viewer::Options and runs the viewer once. Options that are not given
 * keep the defaults of that struct, and its empty optionals leave the choice to the viewer. A
 * failure while drawing is logged and ends the program with exit code 1.
 */
#include <CLI/CLI.hpp>

#include "engine/base/Log.h"
#include "viewer/Viewer.h"

// Outside the try, only a fault in the option table can throw, and that should stop the program loudly.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    using namespace Torvane;
    Viewer::Options options;
    CLI::App app("Draws models, templates or scenes into a PNG file, without a display.");
    const auto addPoint = [&app](const char* name, std::optional<Engine::Vector3>& point, const char* help) {
        // Runs only if the option was given, so a point left out stays empty. The reference is to
        // a member of options, which outlives the parsing.
        const auto store = [&point](const std::array<float, 3>& xyz) { point = {xyz[0], xyz[1], xyz[2]}; };
        app.add_option_function<std::array<float, 3>>(name, store, help)->delimiter(',');
    };

    app.add_option("keys", options.keys, "Content keys; several make a contact sheet")->required();
    app.add_option("-o,--output", options.output, "The picture to write");
    app.add_option("--content", options.contentFolder, "The baked content; by default that beside the program");
    // The sizes are divided among the cells, while zoom and frames serve as divisors, hence the
    // checks for positive numbers.
    app.add_option("--width", options.width)->check(CLI::PositiveNumber);
    app.add_option("--height", options.height)->check(CLI::PositiveNumber);
    app.add_option("--with", options.extras, "Another model or template: KEY or KEY@x,y,z,yaw");
    addPoint("--at", options.position, "The camera's position; without it the subject is framed");
    addPoint("--look", options.target, "The point to look at");
    // "--yaw 0,90,180" draws three cells for each key.
    app.add_option("--yaw", options.yaws, "The camera's yaw; a list gives one view for each")->delimiter(',');
    app.add_option("--pitch", options.pitch, "The camera's pitch; positive looks down");
    app.add_option("--zoom", options.zoom, "How much closer than the framing to go")->check(CLI::PositiveNumber);
    // Left out, it is 30 for a framed subject and 70 with --at.
    app.add_option("--fov", options.fieldOfView, "The vertical field of view");
    // Giving a time also puts the sky behind a subject that would otherwise get a plain backdrop.
    app.add_option("--time", options.skyTime, "The sky time: 0.16 is sunrise and 0.71 sunset");
    app.add_option("--fog", options.fogDensity, "The fog's density: 0.0025 is clear, 0.008 rain, 0.02 fog");
    app.add_option("--seconds", options.seconds, "How long to simulate first");
    app.add_option("--set", options.parameters, "For animators: PARAMETER=NUMBER, or a STATE to play");
    app.add_flag("--shadows", options.shadows);
    app.add_option("--msaa", options.msaa, "Samples a pixel");
    app.add_option("--quality", options.quality, "The quality level, 0 to 5");
    app.add_option("--frames", options.timedFrames, "How many frames to time")->check(CLI::PositiveNumber);
    // Handles its own exceptions: help and bad arguments return from main here.
    CLI11_PARSE(app, argc, argv);

    try {
        Viewer::Run(options);
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return 1;
    }
}
