#pragma once

#include <memory>
#include <string>

#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    /// Needs no display and shows nothing: for tools and tests, which read pictures through Graphics::Capture.
    bool offScreen = false;
};

/// Opens a resizable window for the current runtime, which from then on draws into it and takes its input from it.
/// Closing it quits the runtime; Alt+Enter switches to the full screen and back. A process has one at a time.
/// Throws an Error fit to be shown as it is when there is no display or no OpenGL.
void OpenWindow(const WindowOptions& options);

}  // namespace Torvane::Engine
