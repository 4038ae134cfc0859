#pragma once

namespace Torvane::Engine {

/// While it lives, whatever is written straight to stderr is thrown away: for a call into a library that prints its
/// own complaints about a failure that the caller reports better. Lines of the log are lost too, so keep it short.
class QuietLibraries {
public:
    QuietLibraries();
    ~QuietLibraries();
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

private:
    int saved = -1;
};

}  // namespace Torvane::Engine
