/*
 * Keeps the state of each connection apart from the link that carries its bytes. `Update` drives
 * everything: it sets the clock, drops finished entries, lets the subclass report arrivals through
 * the `On...` functions, then applies time-outs and closes lingering links. Those functions change
 * the state and queue events, which the owner takes out with `PopEvent`. A closed connection stays
 * in the table until its last event has been read, unless `Disconnect` removes it.
 */
#include "engine/net/Transport.h"

#include "engine/net/UdpTransport.h"

namespace Torvane::Engine {

std::string_view ToString(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Timeout: return "Timeout";
        case DisconnectReason::MaxConnectionAttempts: return "MaxConnectionAttempts";
        case DisconnectReason::ClosedByRemote: return "ClosedByRemote";
        case DisconnectReason::Default: break;
    }
    return "Default";
}

TransportFactory::TransportFactory() : create(CreateUdpTransport) {}

std::unique_ptr<Transport> TransportFactory::Create(const TransportSettings& settings) {
    std::unique_ptr<Transport> transport = create(settings);
    // This must happen before the first connection, which would otherwise draw its id from the
    // transport's private counter.
    transport->ShareIdCounter(lastId);
    return transport;
}

// Without an address no link is opened, and the entry simply waits in `Connecting` until the
// time-out closes it.
ConnectionId Transport::Connect(const std::optional<NetworkAddress>& address) {
    const ConnectionId id = ++*lastId;
    connections.emplace(id, Connection{});
    if (address) OpenLink(id, *address);
    return id;
}

void Transport::Update(double now) {
    // Set first, because the `On...` functions stamp what they hear with this time.
    clock = now;
    std::erase_if(connections, [](const auto& entry) { return !entry.second.IsListed(); });
    // Reading comes first: after a stall of our own, what is waiting in the socket proves that the peer is alive.
    Poll();
    ApplyTimeouts();
    // Entries are queued with the same delay on a steady clock, so the front one is due first. One
    // added at 10.0 is closed by the first update at or after 10.2.
    for (; !lingering.empty() && lingering.front().until <= now; lingering.pop_front())
        CloseLink(lingering.front().connection, true);
}

void Transport::ApplyTimeouts() {
    for (auto& [id, connection] : connections) {
        if (connection.state == ConnectionState::Disconnected) continue;
        // The countdown of an outgoing connection begins at its first update, not at clock 0.
        if (!connection.lastHeard) connection.lastHeard = clock;

        const bool connecting = connection.state == ConnectionState::Connecting;
        // With the defaults an attempt to connect gets 1 * 5 = 5 s in total. `OnHeard` ignores a
        // connecting entry, so nothing prolongs that.
        const double limit =
            connecting ? settings.connectTimeout * settings.maxConnectAttempts : settings.disconnectTimeout;
        if (clock - *connection.lastHeard < limit) continue;
        CloseLink(id, false);
        OnClosed(id, connecting ? DisconnectReason::MaxConnectionAttempts : DisconnectReason::Timeout);
    }
}

// A peer that has left in the meantime is still handed out; its events wait in the table, with the
// disconnect last.
ConnectionId Transport::Accept() {
    if (incoming.empty()) return 0;
    const ConnectionId id = incoming.front();
    incoming.pop_front();
    return id;
}

// Changes nothing but this connection's own queue and leaves the table alone, which is what
// permits parallel calls for different connections.
std::optional<TransportEvent> Transport::PopEvent(ConnectionId connection) {
    const auto found = connections.find(connection);
    if (found == connections.end() || found->second.events.empty()) return std::nullopt;
    TransportEvent event = std::move(found->second.events.front());
    found->second.events.pop_front();
    return event;
}

bool Transport::Send(ConnectionId connection, std::span<const std::uint8_t> packet) {
    if (packet.size() > kMaxPacketSize || GetState(connection) != ConnectionState::Connected) return false;
    SendOnLink(connection, packet);
    return true;
}

void Transport::Disconnect(ConnectionId connection) {
    // The entry goes now but the link stays for a while, and whatever still arrives on it finds no
    // entry and is ignored. A connection that was already closed has no link left to linger.
    if (FindOpen(connection)) lingering.push_back({connection, clock + kLingerTime});
    connections.erase(connection);
}

ConnectionState Transport::GetState(ConnectionId connection) const {
    const auto found = connections.find(connection);
    return found == connections.end() ? ConnectionState::Disconnected : found->second.state;
}

bool Transport::IsListed(ConnectionId connection) const {
    const auto found = connections.find(connection);
    return found != connections.end() && found->second.IsListed();
}

std::string Transport::ToText(ConnectionId connection) { return "conn#" + std::to_string(connection); }

// Null for unknown, removed and closed connections, and for 0, as ids start at 1. The `On...`
// functions rely on this to ignore late reports.
Transport::Connection* Transport::FindOpen(ConnectionId connection) {
    const auto found = connections.find(connection);
    if (found == connections.end() || found->second.state == ConnectionState::Disconnected) return nullptr;
    return &found->second;
}

ConnectionId Transport::OnIncoming() {
    const ConnectionId id = ++*lastId;
    connections.emplace(id, Connection{.state = ConnectionState::Connected, .lastHeard = clock});
    incoming.push_back(id);
    return id;
}

void Transport::OnEstablished(ConnectionId id) {
    Connection* connection = FindOpen(id);
    if (!connection || connection->state != ConnectionState::Connecting) return;
    connection->state = ConnectionState::Connected;
    // From here on the silence limit counts, and it starts afresh.
    connection->lastHeard = clock;
    connection->events.push_back({.kind = TransportEvent::Kind::Connect});
}

void Transport::OnHeard(ConnectionId id) {
    Connection* connection = FindOpen(id);
    if (connection && connection->state == ConnectionState::Connected) connection->lastHeard = clock;
}

void Transport::OnPacket(ConnectionId id, std::span<const std::uint8_t> packet) {
    Connection* connection = FindOpen(id);
    if (!connection || connection->state != ConnectionState::Connected) return;
    // Stamped before the packet may be dropped, so a peer whose queue is full does not time out.
    // At the default capacity of 512 unread events, the next packet is lost.
    connection->lastHeard = clock;
    if (packet.size() > kMaxPacketSize || connection->events.size() >= settings.receiveQueueCapacity) return;
    connection->events.push_back({.kind = TransportEvent::Kind::Data, .data = {packet.begin(), packet.end()}});
}

void Transport::OnClosed(ConnectionId id, DisconnectReason reason) {
    Connection* connection = FindOpen(id);
    if (!connection) return;
    // Once this is set `FindOpen` returns null, so the disconnect event is queued once and stays
    // the last.
    connection->state = ConnectionState::Disconnected;
    connection->events.push_back({.kind = TransportEvent::Kind::Disconnect, .reason = reason});
}

}  // namespace Torvane::Engine
