#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// A numeric IPv4 address and a UDP port.
struct NetworkAddress {
    std::array<std::uint8_t, 4> octets{};
    std::uint16_t port = 0;

    static NetworkAddress AnyIpv4(std::uint16_t port) { return {{0, 0, 0, 0}, port}; }
    static NetworkAddress Loopback(std::uint16_t port) { return {{127, 0, 0, 1}, port}; }
    /// Accepts dotted decimal only: a host name is never resolved here, because that would block the frame.
    static std::optional<NetworkAddress> Parse(std::string_view host, std::uint16_t port);

    /// "127.0.0.1:28655".
    std::string ToString() const;

    bool operator==(const NetworkAddress&) const = default;
};

}  // namespace Torvane::Engine
