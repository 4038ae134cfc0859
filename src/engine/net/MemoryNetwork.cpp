/*
 * Carries datagrams between transports through one inbox per port, sorted by arrival time. A
 * connecting endpoint binds a port, sends Open from Poll and learns the peer's connection id from
 * the Accept that comes back; from then on both sides send heartbeats. Post decides at sending
 * whether and when a datagram arrives, and Poll hands over those whose time has come by the
 * network's clock, so nothing arrives until the receiver is polled.
 */
#include "engine/net/MemoryNetwork.h"

namespace Torvane::Engine {

class MemoryNetwork::Endpoint final : public Transport {
public:
    Endpoint(MemoryNetwork& network, const TransportSettings& settings) : Transport(settings), network(network) {}
    ~Endpoint() override { network.inboxes.erase(port); }

    bool Listen(const NetworkAddress& address) override {
        port = network.Bind(address.port);
        listening = port != 0;
        return listening;
    }

    std::uint16_t GetPort() const override { return port; }

private:
    using Kind = Datagram::Kind;

    struct Link {
        std::uint16_t peerPort;
        ConnectionId peerConnection;  ///< 0 until the peer has accepted.
        double nextBeat = 0;
    };

    void Post(ConnectionId connection, Kind kind, std::span<const std::uint8_t> data = {}) {
        const Link& link = links.at(connection);
        network.Post(link.peerPort, {kind, port, connection, link.peerConnection, {data.begin(), data.end()}});
    }

    void OpenLink(ConnectionId connection, const NetworkAddress& address) override {
        if (port == 0) port = network.Bind(0);
        links.emplace(connection, Link{address.port, 0});
    }

    void SendOnLink(ConnectionId connection, std::span<const std::uint8_t> packet) override {
        Post(connection, Kind::Data, packet);
    }

    void CloseLink(ConnectionId connection, bool tellPeer) override {
        // Post looks the link up with at(), which throws for a missing one, so a link that the
        // peer has already closed must be skipped.
        if (tellPeer && links.contains(connection)) Post(connection, Kind::Close);
        links.erase(connection);
    }

    void Poll() override {
        if (port == 0) return;
        Inbox& inbox = network.inboxes.at(port);
        while (!inbox.empty() && inbox.begin()->first <= network.now) Receive(inbox.extract(inbox.begin()).mapped());

        for (auto& [connection, link] : links) {
            if (Now() < link.nextBeat) continue;
            const bool accepted = link.peerConnection != 0;
            link.nextBeat = Now() + (accepted ? settings.heartbeatInterval : settings.connectTimeout);
            Post(connection, accepted ? Kind::Heartbeat : Kind::Open);
        }
    }

    void AcceptOnce(const Datagram& request) {
        // An Open is known by the sender's port and connection id, so a repeat of it makes no
        // second connection.
        for (const auto& [connection, link] : links)
            if (link.peerPort == request.fromPort && link.peerConnection == request.from) return;
        const ConnectionId connection = OnIncoming();
        links.emplace(connection, Link{request.fromPort, request.from});
        Post(connection, Kind::Accept);
    }

    void Receive(const Datagram& datagram) {
        if (datagram.kind == Kind::Open && listening) AcceptOnce(datagram);
        const auto link = links.find(datagram.to);
        if (link == links.end() || link->second.peerPort != datagram.fromPort) return;

        switch (datagram.kind) {
            case Kind::Accept:
                link->second.peerConnection = datagram.from;
                OnEstablished(datagram.to);
                break;
            case Kind::Data: OnPacket(datagram.to, datagram.data); break;
            case Kind::Heartbeat: OnHeard(datagram.to); break;
            case Kind::Close:
                // Erased before OnClosed, so a CloseLink called from there finds no link and sends
                // no Close back.
                links.erase(link);
                OnClosed(datagram.to, DisconnectReason::ClosedByRemote);
                break;
            case Kind::Open: break;
        }
    }

    MemoryNetwork& network;
    std::map<ConnectionId, Link> links;
    std::uint16_t port = 0;
    bool listening = false;
};

std::unique_ptr<Transport> MemoryNetwork::CreateTransport(const TransportSettings& settings) {
    return std::make_unique<Endpoint>(*this, settings);
}

// The inbox itself is the claim on a port: try_emplace fails where there is one, and ~Endpoint
// gives the port up, with whatever still waits in it.
std::uint16_t MemoryNetwork::Bind(std::uint16_t port) {
    if (port != 0) return inboxes.try_emplace(port).second ? port : 0;
    // In turn, and past those still taken, as a system hands them out.
    for (int tried = 0; tried <= kLastEphemeralPort - kFirstEphemeralPort; ++tried) {
        const std::uint16_t candidate = nextEphemeralPort;
        // Wraps from 65535 to 49152 rather than overflowing to 0, which stands for no port.
        nextEphemeralPort = candidate == kLastEphemeralPort ? kFirstEphemeralPort : candidate + 1;
        if (inboxes.try_emplace(candidate).second) return candidate;
    }
    return 0;
}

void MemoryNetwork::Post(std::uint16_t toPort, const Datagram& datagram) {
    const bool isData = datagram.kind == Datagram::Kind::Data;
    if (isData && filter && !filter(toPort, datagram.data)) return;
    const auto inbox = inboxes.find(toPort);
    if (inbox == inboxes.end()) return;

    if (!isData) {
        // Only a dead line stops what the real transport would repeat.
        if (conditions.loss < 1) inbox->second.emplace(now + conditions.delay, datagram);
        return;
    }
    // A dropped packet uses one draw, a delivered one three, or four when duplicated; changing
    // this changes what a seed gives.
    if (Draw() < conditions.loss) return;
    const int copies = Draw() < conditions.duplication ? 2 : 1;
    // Each copy draws its own jitter: a delay of 0.1, a jitter of 0.05 and a draw of 0.5 give
    // 0.125 seconds.
    for (int i = 0; i < copies; ++i)
        inbox->second.emplace(now + conditions.delay + conditions.jitter * Draw(), datagram);
}

// Lies in [0, 1), so a loss of 0 drops nothing and a loss of 1 drops every data packet. The cast
// comes before the 1 is added, as a 32-bit integer would wrap to 0.
double MemoryNetwork::Draw() { return static_cast<double>(random()) / (static_cast<double>(std::mt19937::max()) + 1); }

}  // namespace Torvane::Engine
