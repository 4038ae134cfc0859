#pragma once

#include <functional>
#include <string>

#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

/// The machine that the program runs on.
class Device {
public:
    Device();
    static Device& Current() { return Runtime::Current().Service<Device>(); }

    /// Shows a web page in the user's browser. Anything but a plain http or https address is refused with a warning,
    /// since the desktop would as soon run a file.
    bool OpenUrl(const std::string& url) const;

    std::string name;  ///< The host's name.
    /// Hands an address to the desktop, without a shell. A test replaces it.
    std::function<bool(const std::string& url)> launchBrowser;
};

}  // namespace Torvane::Engine
