#pragma once

#include <memory>
#include <string>

#include "engine/scene/Operation.h"

namespace Torvane::Engine {

class HostLookup final : public Operation {
public:
    std::string address;  ///< Dotted IPv4, once it has succeeded.
};

class PingResult final : public Operation {
public:
    int milliseconds = -1;  ///< There and back, once it has succeeded.
};

/// Looks a name up without blocking. It fails after 10 s at the latest.
std::shared_ptr<HostLookup> ResolveHost(std::string host);

/// Sends one ICMP echo request to a dotted IPv4 address. Many systems deny that to an ordinary user; then it fails.
std::shared_ptr<PingResult> Ping(std::string address, double timeoutSeconds);

/// A name under ".invalid" never resolves, so no query is sent for it.
bool IsReservedInvalid(std::string_view host);

}  // namespace Torvane::Engine
