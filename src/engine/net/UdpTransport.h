#pragma once

#include "engine/net/Transport.h"

namespace Torvane::Engine {

/// A transport over a UDP socket. A packet travels as one unsequenced, unreliable ENet packet on channel 0.
std::unique_ptr<Transport> CreateUdpTransport(const TransportSettings& settings);

}  // namespace Torvane::Engine
