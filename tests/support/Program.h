#pragma once

#include <sys/types.h>

#include "engine/base/Files.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {

/// One of our programs in a process of its own, with no display, a data folder of its own that is also its working
/// folder, and nothing in its environment but what it is given.
class Program {
public:
    /// `name` is that of a program beside the test's own, or an absolute path.
    Program(const std::string& name, std::vector<std::string> environment, std::vector<std::string> arguments = {});
    /// Asks it to end, and waits until it has.
    ~Program();

    /// Sends the signal, if any, and gives the exit code; -1 for a process that was killed.
    int Finish(int signal = 0);

    pid_t Id() const { return pid; }
    std::string Output() const { return Engine::Files::ReadText(home / "log"); }
    /// Waits until `text` is in the output, and returns the word that follows it. Throws if it never comes.
    std::string AwaitOutput(std::string_view text) const;

    TempFolder home;

private:
    int Stop(int signal) noexcept;

    pid_t pid = 0;
};

}  // namespace Torvane::Testing
