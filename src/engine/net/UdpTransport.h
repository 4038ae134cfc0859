#pragma once

#include "engine/net/Transport.h"

namespace Torvane::Engine {

/// Connections that one address may hold open to a listening transport at once: a household of players and more, but
/// not the whole of the server's room. Further ones are not answered.
inline constexpr std::size_t kUdpConnectionsPerAddress = 64;

/// A transport over a UDP socket. A packet travels as one unsequenced, unreliable ENet packet on channel 0.
std::unique_ptr<Transport> CreateUdpTransport(const TransportSettings& settings);

}  // namespace Torvane::Engine
