/*
 * Turns dotted IPv4 text into an address, and an address with its port into text, without looking
 * up names.
 */
#include "engine/net/NetworkAddress.h"

#include <arpa/inet.h>
#include <fmt/core.h>

namespace Torvane::Engine {

std::optional<NetworkAddress> NetworkAddress::Parse(std::string_view host, std::uint16_t port) {
    NetworkAddress address{.port = port};
    // inet_pton takes only full dotted quads, so "localhost" or "10.1" gives none.
    if (inet_pton(AF_INET, std::string(host).c_str(), address.octets.data()) != 1) return std::nullopt;
    return address;
}

std::string NetworkAddress::ToString() const {
    return fmt::format("{}.{}.{}.{}:{}", octets[0], octets[1], octets[2], octets[3], port);
}

}  // namespace Torvane::Engine
