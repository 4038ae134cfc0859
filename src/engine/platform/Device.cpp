/*
 * Reads the host's name once, at construction, and hands links to a replaceable launcher after
 * checking their form.
 */
#include "engine/platform/Device.h"

#include <SDL_misc.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Torvane::Engine {
namespace {

std::string HostName() {
    char name[256] = "";
    // The last byte is held back and stays zero, so even a name cut short is terminated.
    return gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "unknown";
}

bool IsWebAddress(std::string_view url) {
    return (url.starts_with("https://") || url.starts_with("http://")) && Strings::IsPrintableAscii(url) &&
           !Strings::Contains(url, " ");
}

}  // namespace

Device::Device()
    : name(HostName()), launchBrowser([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

bool Device::OpenUrl(const std::string& url) const {
    // A refused address never reaches the launcher.
    const bool opened = IsWebAddress(url) && launchBrowser(url);
    if (!opened) Log::Warning("cannot open the link {}", url);
    return opened;
}

}  // namespace Torvane::Engine
