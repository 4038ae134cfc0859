#pragma once

#include <thread>

#include "backend/Service.h"

namespace Torvane::Backend {

/// Puts a Service on the network, below "/api/v1".
class HttpServer {
public:
    /// Takes the port, so that its address is known before the service is made. Throws an Error if it cannot.
    explicit HttpServer(const Config& config);
    ~HttpServer();

    const std::string& Url() const { return url; }
    /// Serves on threads of its own until Stop.
    void Start(Service& service);
    /// Returns when the requests under way are answered. Connections that have not begun are closed.
    void Stop();

private:
    class Listener;

    std::unique_ptr<Listener> server;
    std::string url;
    std::thread thread;
};

}  // namespace Torvane::Backend
