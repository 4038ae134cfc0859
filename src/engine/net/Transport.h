#pragma once

#include "engine/net/NetworkAddress.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

/// Names one connection of one transport. Never reused; 0 is no connection.
using ConnectionId = std::uint64_t;

enum class ConnectionState : std::uint8_t { Disconnected, Connecting, Connected };

enum class DisconnectReason : std::uint8_t { Default, Timeout, MaxConnectionAttempts, ClosedByRemote };

std::string_view ToString(DisconnectReason reason);

struct TransportEvent {
    enum class Kind : std::uint8_t { Connect, Data, Disconnect };

    Kind kind = Kind::Data;
    DisconnectReason reason = DisconnectReason::Default;
    std::vector<std::uint8_t> data{};
};

/// All times are seconds.
struct TransportSettings {
    double connectTimeout = 1;  ///< Per attempt.
    int maxConnectAttempts = 5;
    double disconnectTimeout = 5;  ///< Silence after which a peer counts as gone.
    double heartbeatInterval = 1;
    /// Unread packets kept per connection. More are dropped, so one flooding peer cannot starve the others.
    std::size_t receiveQueueCapacity = 512;
};

/// Connections that carry unreliable, unordered packets.
///
/// This class keeps the connection table, the event queues and the time-outs; a subclass moves the bytes. Everything
/// belongs to one thread, except that `PopEvent` may be called for different connections in parallel.
class Transport {
public:
    static constexpr std::size_t kMaxPacketSize = 1400;

    explicit Transport(const TransportSettings& settings) : settings(settings) {}
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    /// Says no goodbye: peers notice by their time-out.
    virtual ~Transport() = default;

    /// Starts accepting connections. Port 0 picks a free one. False when the address is taken.
    virtual bool Listen(const NetworkAddress& address) = 0;
    /// The port that `Listen` bound.
    virtual std::uint16_t GetPort() const = 0;

    /// The outcome arrives as the connection's first event. No address fails as a dead one does.
    ConnectionId Connect(const std::optional<NetworkAddress>& address);

    /// Receives what has arrived and applies the time-outs. `now` is a steady clock in seconds.
    void Update(double now);
    /// Puts the packets of earlier `Send` calls on the wire now, rather than at the next `Update`.
    virtual void Flush() {}

    /// The next connection that a peer opened, or 0. Accepted connections have no connect event.
    ConnectionId Accept();
    std::optional<TransportEvent> PopEvent(ConnectionId connection);

    /// False when the connection is not up or the packet is too large.
    bool Send(ConnectionId connection, std::span<const std::uint8_t> packet);
    /// Closes at once on this side, without an event. The peer still receives what was sent before.
    void Disconnect(ConnectionId connection);

    ConnectionState GetState(ConnectionId connection) const;
    /// Milliseconds there and back, smoothed; 0 where that is not measured.
    virtual int GetRoundTripTime(ConnectionId /*connection*/) const { return 0; }
    /// True until the connection has closed and its last event has been read.
    bool IsListed(ConnectionId connection) const;
    static std::string ToText(ConnectionId connection);
    /// Draws connection ids from `counter`, so that transports which share one never hand out the same id.
    void ShareIdCounter(std::shared_ptr<ConnectionId> counter) { lastId = std::move(counter); }

protected:
    /// How long a closed link stays up underneath, so that a reply sent just before a kick is not discarded with it.
    static constexpr double kLingerTime = 0.2;

    virtual void OpenLink(ConnectionId connection, const NetworkAddress& address) = 0;
    virtual void SendOnLink(ConnectionId connection, std::span<const std::uint8_t> packet) = 0;
    /// Forgets the link. `tellPeer` is false when the peer is already gone.
    virtual void CloseLink(ConnectionId connection, bool tellPeer) = 0;
    /// Reports everything that has arrived through the `On...` functions.
    virtual void Poll() = 0;

    ConnectionId OnIncoming();
    void OnEstablished(ConnectionId connection);
    void OnHeard(ConnectionId connection);
    void OnPacket(ConnectionId connection, std::span<const std::uint8_t> packet);
    void OnClosed(ConnectionId connection, DisconnectReason reason);

    double Now() const { return clock; }

    const TransportSettings settings;

private:
    struct Connection {
        ConnectionState state = ConnectionState::Connecting;
        std::optional<double> lastHeard{};  ///< Empty until the first update, as no clock is known before it.
        std::deque<TransportEvent> events{};

        bool IsListed() const { return state != ConnectionState::Disconnected || !events.empty(); }
    };

    struct Lingering {
        ConnectionId connection;
        double until;
    };

    Connection* FindOpen(ConnectionId connection);
    void ApplyTimeouts();

    std::map<ConnectionId, Connection> connections;
    std::deque<ConnectionId> incoming;
    std::deque<Lingering> lingering;
    std::shared_ptr<ConnectionId> lastId = std::make_shared<ConnectionId>(0);
    double clock = 0;
};

/// The run-time service that makes transports: UDP ones, unless a test has put a `MemoryNetwork` in its place.
struct TransportFactory {
    TransportFactory();

    /// A transport whose connection ids, and so their texts, differ from those of every other that this one made, so
    /// that a player of a later match is never taken for one of an earlier.
    std::unique_ptr<Transport> Create(const TransportSettings& settings);

    std::function<std::unique_ptr<Transport>(const TransportSettings&)> create;

private:
    std::shared_ptr<ConnectionId> lastId = std::make_shared<ConnectionId>(0);
};

}  // namespace Torvane::Engine
