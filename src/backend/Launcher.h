#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::Backend {

/// A launched server. Letting go of it stops the server and waits for its end.
class ServerProcess {
public:
    virtual ~ServerProcess() = default;

    virtual bool IsRunning() = 0;
    /// Once it has ended: whether it ended of itself and said that all went well.
    virtual bool EndedWell() const = 0;
    /// Asks it to save and end, without waiting. Called again once it has had time enough, this kills it.
    virtual void Stop() = 0;
};

struct Launch {
    std::vector<std::string> command;  ///< A program and its arguments; no shell reads them.
    std::map<std::string, std::string> environment;
    std::string logFile;
};

/// Starts a child process. The system tells it to stop when the calling *thread* ends, and so also when this process is
/// killed: call it only from threads that last as long as the service. Throws an Error if it cannot.
std::unique_ptr<ServerProcess> LaunchProcess(const Launch& launch);

/// Whether a server on this machine could listen on the port.
bool IsUdpPortFree(std::uint16_t port);

}  // namespace Torvane::Backend
