/*
 * Points stderr's descriptor at /dev/null while the object lives, then puts back the duplicate
 * taken at the start.
 */
#include "engine/base/QuietLibraries.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Torvane::Engine {

QuietLibraries::QuietLibraries() : saved(dup(STDERR_FILENO)) {
    // Text buffered before the switch still belongs on the real stderr.
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
}

QuietLibraries::~QuietLibraries() {
    std::fflush(stderr);
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
}

}  // namespace Torvane::Engine
