#pragma once

#include "engine/net/Transport.h"

#include <random>

namespace Torvane::Engine {

/// What happens to a packet on its way, in either direction.
struct NetworkConditions {
    double loss = 0;         ///< Probability, 0..1.
    double duplication = 0;  ///< Probability, 0..1.
    double delay = 0;        ///< Seconds, one way.
    double jitter = 0;       ///< Up to this many seconds more, drawn per packet; this is what reorders packets.
};

/// A network inside the process, for tests: one machine on which only the port of an address counts.
///
/// Opening and closing a connection are delayed but never lost, as the real transport repeats them. The same seed
/// gives the same losses. It must outlive its transports.
class MemoryNetwork {
public:
    explicit MemoryNetwork(std::uint32_t seed = 1) : random(seed) {}

    std::unique_ptr<Transport> CreateTransport(const TransportSettings& settings);
    /// Moves the network's own clock. A packet arrives at the receiver's first update after its delay has passed.
    void Advance(double seconds) { now += seconds; }

    NetworkConditions conditions;
    /// Sees every packet as it is sent, with the receiver's port. Returning false drops it.
    std::function<bool(std::uint16_t toPort, std::span<const std::uint8_t> packet)> filter;

private:
    class Endpoint;

    struct Datagram {
        enum class Kind : std::uint8_t { Open, Accept, Data, Heartbeat, Close };

        Kind kind;
        std::uint16_t fromPort;
        ConnectionId from;
        ConnectionId to;
        std::vector<std::uint8_t> data;
    };

    /// Datagrams on their way, by the time at which they arrive.
    using Inbox = std::multimap<double, Datagram>;

    /// Claims `port`, or a free one for 0. Returns 0 when it is taken.
    std::uint16_t Bind(std::uint16_t port);
    void Post(std::uint16_t toPort, const Datagram& datagram);
    double Draw();

    static constexpr std::uint16_t kFirstEphemeralPort = 49152;
    static constexpr std::uint16_t kLastEphemeralPort = 65535;

    std::map<std::uint16_t, Inbox> inboxes;
    std::uint16_t nextEphemeralPort = kFirstEphemeralPort;
    std::mt19937 random;
    double now = 0;
};

}  // namespace Torvane::Engine
