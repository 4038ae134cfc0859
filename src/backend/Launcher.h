#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::Backend {

/// A launched server. Letting go of it stops the server.
class ServerProcess {
public:
    virtual ~ServerProcess() = default;

    virtual bool IsRunning() = 0;
};

struct Launch {
    std::vector<std::string> command;  ///< A program and its arguments; no shell reads them.
    std::map<std::string, std::string> environment;
    std::string logFile;
};

/// Starts a child process, which is also told to stop if this one is killed. Throws an Error if it cannot.
std::unique_ptr<ServerProcess> LaunchProcess(const Launch& launch);

/// Whether a server on this machine could listen on the port.
bool IsUdpPortFree(std::uint16_t port);

}  // namespace Torvane::Backend
