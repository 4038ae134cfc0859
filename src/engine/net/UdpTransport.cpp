/*
 * Carries the connections of `Transport` over ENet. One host owns the socket and a fixed array of
 * peers; it is created by `Listen` or by the first outgoing connection. `Attach` ties a connection
 * id to a peer and `CloseLink` unties them, while `Poll` turns ENet's events into calls of the
 * `On...` functions. Time-outs are decided in the base class, so ENet's own are set far longer
 * while a link is open.
 */
#include "engine/net/UdpTransport.h"

#include <enet/enet.h>

#include <cstring>
#include <unordered_map>

namespace Torvane::Engine {
namespace {

constexpr std::size_t kServerPeerLimit = 256;
// A closed link occupies its slot until the goodbye is done, so a client that reconnects needs
// more than one.
constexpr std::size_t kClientPeerLimit = 4;
constexpr std::size_t kChannelCount = 1;
/// Room for a full packet and ENet's headers. At the default of 1400 a large packet would be split and resent.
constexpr enet_uint32 kMtu = 1440;
/// Keeps ENet's own, coarse time-outs out of the way of those in `Transport`.
constexpr enet_uint32 kLibraryTimeoutMs = 60'000;
/// Bounds one poll, so that a flood cannot hold the frame for ever.
constexpr int kMaxEventsPerPoll = 8192;

ENetAddress ToEnet(const NetworkAddress& address) {
    ENetAddress result{.host = 0, .port = address.port};
    // The octets are already in network order, as ENet wants the host, so they are copied as they
    // stand; the port stays in the machine's order.
    std::memcpy(&result.host, address.octets.data(), address.octets.size());
    return result;
}

class UdpTransport final : public Transport {
public:
    using Transport::Transport;

    bool Listen(const NetworkAddress& address) override {
        const ENetAddress local = ToEnet(address);
        if (!CreateHost(&local, kServerPeerLimit)) return false;
        host->duplicatePeers = kUdpConnectionsPerAddress;
        return true;
    }

    std::uint16_t GetPort() const override { return host ? host->address.port : 0; }

    void Flush() override {
        if (host) enet_host_flush(host.get());
    }

private:
    struct Link {
        ENetPeer* peer;
        // The peer's `lastReceiveTime` as the last poll saw it.
        enet_uint32 lastAcknowledged = 0;
    };

    bool CreateHost(const ENetAddress* local, std::size_t peerLimit) {
        host.reset(enet_host_create(local, peerLimit, kChannelCount, 0, 0));
        if (!host) return false;
        host->mtu = kMtu;
        // ENet refuses larger packets in both directions.
        host->maximumPacketSize = kMaxPacketSize;
        // A peer copies the host's MTU when it is reset.
        for (ENetPeer& peer : std::span(host->peers, host->peerCount)) enet_peer_reset(&peer);
        return true;
    }

    void Attach(ConnectionId connection, ENetPeer& peer) {
        // Peers are reused and a reset restores ENet's defaults, so this is set for each
        // connection. With minimum and maximum equal, the number of resends has no say in the
        // time-out.
        enet_peer_timeout(&peer, 0, kLibraryTimeoutMs, kLibraryTimeoutMs);
        enet_peer_ping_interval(&peer, static_cast<enet_uint32>(settings.heartbeatInterval * 1000));
        links.insert_or_assign(connection, Link{&peer});
        owners[&peer] = connection;
    }

    void OpenLink(ConnectionId connection, const NetworkAddress& address) override {
        // A missing socket or a lack of free peers is not reported here: the connection stays
        // without a link and fails by the base class's time-out.
        if (!host && !CreateHost(nullptr, kClientPeerLimit)) return;
        const ENetAddress remote = ToEnet(address);
        if (ENetPeer* peer = enet_host_connect(host.get(), &remote, kChannelCount, 0)) Attach(connection, *peer);
    }

    int GetRoundTripTime(ConnectionId connection) const override {
        const auto link = links.find(connection);
        return link == links.end() ? 0 : static_cast<int>(link->second.peer->roundTripTime);
    }

    void SendOnLink(ConnectionId connection, std::span<const std::uint8_t> bytes) override {
        // ENet copies the bytes, so the caller's buffer may go. The second flag keeps fragments,
        // should there be any, from being sent reliably.
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        // ENet owns the packet only after a successful send; otherwise it has to be freed here.
        if (packet && enet_peer_send(links.at(connection).peer, 0, packet) != 0) enet_packet_destroy(packet);
    }

    void CloseLink(ConnectionId connection, bool tellPeer) override {
        const auto link = links.extract(connection);
        // A lingering link may already be gone because its peer left first; the later call then
        // does nothing.
        if (!link) return;
        ENetPeer* peer = link.mapped().peer;
        // Later events of this peer now map to id 0, which the base class ignores.
        owners.erase(peer);
        if (tellPeer) {
            // The goodbye is repeated until it is acknowledged; after that ENet frees the slot by itself.
            const auto limit = static_cast<enet_uint32>(settings.disconnectTimeout * 1000);
            // Replaces the 60 s limit, so by default a silent peer gives its slot back after about
            // 5 s.
            enet_peer_timeout(peer, 0, limit, limit);
            enet_peer_disconnect(peer, 0);
        } else {
            // Frees the slot at once, sends nothing and raises no event.
            enet_peer_reset(peer);
        }
    }

    void Poll() override {
        if (!host) return;
        ENetEvent event;
        // A timeout of 0 never waits. The same call also sends queued packets, and events beyond
        // the limit are left for the next poll.
        for (int i = 0; i < kMaxEventsPerPoll && enet_host_service(host.get(), &event, 0) > 0; ++i) Dispatch(event);

        // Heartbeats raise no event; their acknowledgements move this time stamp.
        for (auto& [connection, link] : links) {
            if (link.peer->lastReceiveTime == link.lastAcknowledged) continue;
            link.lastAcknowledged = link.peer->lastReceiveTime;
            // This only stamps the time and leaves `links` unchanged, so the loop may go on.
            // Unreliable data does not move ENet's stamp; `OnPacket` records that itself.
            OnHeard(connection);
        }
    }

    void Dispatch(const ENetEvent& event) {
        const auto owner = owners.find(event.peer);
        const ConnectionId connection = owner == owners.end() ? 0 : owner->second;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // The throttle would drop our packets whenever the round trip wavers. Not earlier: the handshake checks
                // it.
                event.peer->packetThrottleDeceleration = 0;
                // A peer without an id did not come from `OpenLink`, so it is a new incoming
                // connection.
                if (connection != 0)
                    OnEstablished(connection);
                else
                    Attach(OnIncoming(), *event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket(connection, {event.packet->data, event.packet->dataLength});
                // `OnPacket` has copied what it keeps, and a dropped packet must be freed as well.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                CloseLink(connection, false);
                OnClosed(connection, DisconnectReason::ClosedByRemote);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    // Owns the peers that both maps below point to.
    std::unique_ptr<ENetHost, void (*)(ENetHost*)> host{nullptr, enet_host_destroy};
    std::map<ConnectionId, Link> links;
    // The inverse of `links`; both change together in `Attach` and `CloseLink`.
    std::unordered_map<const ENetPeer*, ConnectionId> owners;
};

}  // namespace

std::unique_ptr<Transport> CreateUdpTransport(const TransportSettings& settings) {
    return std::make_unique<UdpTransport>(settings);
}

}  // namespace Torvane::Engine
