/*
 * Puts the same connection tests to UDP sockets and to an in-memory network, through one
 * parameterized fixture that starts each test with a connected client and server. Transports make
 * progress only when Update is called, and they take the time from its argument, so timeouts of
 * seconds are tested without waiting. Await and Eventually repeat Pump until an event or a
 * connection shows up. Tests of loss, delay and ports use the memory network alone, and a relay
 * between two UDP transports shows what really travels as datagrams.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <numeric>

#include "engine/net/MemoryNetwork.h"
#include "engine/net/UdpTransport.h"
#include "support/TestSupport.h"

namespace Torvane::Engine {
namespace {

using Kind = TransportEvent::Kind;
using Packet = std::vector<std::uint8_t>;

enum class Medium { Udp, Memory };

/// The clock moves only when a test says so; real sockets are waited for without moving it.
class TransportTest : public testing::TestWithParam<Medium> {
protected:
    // Port 0 lets the system choose, so Listen has to come before GetPort. The client's Connect
    // event is consumed here, and the server announces the peer through Accept, so the first event
    // that a test reads on either side is its own.
    void SetUp() override {
        ASSERT_TRUE(server->Listen(NetworkAddress::Loopback(0)));
        toServer = client->Connect(NetworkAddress::Loopback(server->GetPort()));
        ASSERT_EQ(Await(*client, toServer).kind, Kind::Connect);
        ASSERT_TRUE(Testing::Eventually([this] { return Pump(), (toClient = server->Accept()) != 0; }));
    }

    std::unique_ptr<Transport> Create() {
        return GetParam() == Medium::Udp ? CreateUdpTransport({}) : network.CreateTransport({});
    }

    // One pass carries what the client sent to the server, but an answer from the server reaches
    // the client in a later pass. The client may be null, as after a test has destroyed it to play
    // a silent peer.
    void Pump() {
        if (client) client->Update(now);
        server->Update(now);
    }

    // Pumps before each look and leaves `now` alone. If nothing comes, the failure is recorded and
    // a default event returned, so that the caller's comparison fails too instead of reading an
    // empty optional.
    TransportEvent Await(Transport& transport, ConnectionId connection) {
        std::optional<TransportEvent> event;
        EXPECT_TRUE(Testing::Eventually([&] { return Pump(), (event = transport.PopEvent(connection)).has_value(); }));
        return event.value_or(TransportEvent{});
    }

    double now = 100;
    MemoryNetwork network;
    // Create() uses `network`, which must therefore be declared above both transports. It also
    // outlives them that way.
    std::unique_ptr<Transport> server = Create();
    std::unique_ptr<Transport> client = Create();
    ConnectionId toServer = 0;
    ConnectionId toClient = 0;
};

TEST_P(TransportTest, CarriesAFullPacketBothWaysAndRefusesALargerOne) {
    Packet full(Transport::kMaxPacketSize);
    // Bytes that count up, rather than a constant fill, reveal data that arrives shifted or out of
    // place.
    std::iota(full.begin(), full.end(), 0);
    EXPECT_TRUE(client->Send(toServer, full));
    EXPECT_EQ(Await(*server, toClient).data, full);
    EXPECT_TRUE(server->Send(toClient, full));
    EXPECT_EQ(Await(*client, toServer).data, full);
    EXPECT_FALSE(client->Send(toServer, Packet(Transport::kMaxPacketSize + 1)));
}

TEST_P(TransportTest, AReplySentJustBeforeAKickArrives) {
    server->Send(toClient, Packet{30, 1});
    server->Disconnect(toClient);
    EXPECT_FALSE(server->IsListed(toClient));
    EXPECT_EQ(Await(*client, toServer).data, (Packet{30, 1}));

    // A quarter of a second is far below the five-second timeout, so the end must come from the
    // server's notice and not from silence.
    now += 0.25;
    EXPECT_EQ(Await(*client, toServer).reason, DisconnectReason::ClosedByRemote);
    EXPECT_FALSE(server->PopEvent(toClient)) << "the kicking side gets no event";
}

TEST_P(TransportTest, ASilentPeerIsDroppedAfterFiveSecondsAndItsIdIsNotReused) {
    // This packet fixes when the server last heard from the client: at 100. It is still connected
    // at 104.9 and timed out at 105.1.
    client->Send(toServer, Packet{1});
    Await(*server, toClient);
    // Destroying the client sends no goodbye that the server would notice: the reason expected
    // below is Timeout, not ClosedByRemote.
    client.reset();
    Pump();

    now += 4.9;
    Pump();
    EXPECT_EQ(server->GetState(toClient), ConnectionState::Connected);
    now += 0.2;
    Pump();
    // A second pass shows that further updates do not discard a dead connection whose event is
    // still unread.
    Pump();
    EXPECT_TRUE(server->IsListed(toClient)) << "until its event has been read";
    EXPECT_EQ(Await(*server, toClient).reason, DisconnectReason::Timeout);
    EXPECT_FALSE(server->IsListed(toClient));

    client = Create();
    client->Connect(NetworkAddress::Loopback(server->GetPort()));
    ConnectionId next = 0;
    ASSERT_TRUE(Testing::Eventually([&] { return Pump(), (next = server->Accept()) != 0; }));
    // Compares the texts, not just the ids, so two connections that print alike would fail as
    // well.
    EXPECT_NE(Transport::ToText(next), Transport::ToText(toClient));
}

TEST_P(TransportTest, ADeadOrInvalidAddressFailsAfterFiveSeconds) {
    // Bound but never served, so that nothing else can answer at its port.
    const auto deaf = Create();
    ASSERT_TRUE(deaf->Listen(NetworkAddress::Loopback(0)));
    for (const auto& address :
         {NetworkAddress::Parse("127.0.0.1", deaf->GetPort()), NetworkAddress::Parse("host", 1)}) {
        const auto caller = Create();
        const ConnectionId connection = caller->Connect(address);
        // The five seconds count from the first Update, since Connect is given no time: started at
        // 10, the attempt is alive at 14.9 and over at 15. An invalid address gets an id too, and
        // fails at the same moment as a deaf one.
        caller->Update(10);
        caller->Update(14.9);
        EXPECT_EQ(caller->GetState(connection), ConnectionState::Connecting);
        caller->Update(15);
        EXPECT_EQ(caller->PopEvent(connection).value().reason, DisconnectReason::MaxConnectionAttempts);
    }
}

TEST_P(TransportTest, ATakenPortCannotBeBound) {
    EXPECT_FALSE(Create()->Listen(NetworkAddress::Loopback(server->GetPort())));
}

INSTANTIATE_TEST_SUITE_P(Media, TransportTest, testing::Values(Medium::Udp, Medium::Memory),
                         [](const auto& test) { return test.param == Medium::Udp ? "Udp" : "Memory"; });

TEST(TransportFactoryTest, TransportsOfOneFactoryNeverShareAConnectionId) {
    TransportFactory factory;
    const auto first = factory.Create({});
    const auto second = factory.Create({});
    // No address is needed, as an id is handed out even for an attempt that cannot succeed.
    const ConnectionId earlier = first->Connect(std::nullopt);
    EXPECT_NE(second->Connect(std::nullopt), earlier);
}

class MemoryNetworkTest : public TransportTest {
protected:
    // Advances the network and the transports' clock by equal steps, so that delays in transit and
    // timeouts pass at the same rate. The small step lets packets arrive between updates instead
    // of all at once.
    void Run(double seconds) {
        for (const double end = now + seconds; now < end; now += 0.01) {
            network.Advance(0.01);
            Pump();
        }
    }
};

TEST_P(MemoryNetworkTest, HeartbeatsKeepAnIdleConnectionUntilTheLineDies) {
    // Four times the five-second timeout without a packet from the test, so only the transports'
    // own traffic can keep the connection alive.
    Run(20);
    EXPECT_EQ(client->GetState(toServer), ConnectionState::Connected);
    network.conditions.loss = 1;
    Run(5.1);
    EXPECT_EQ(client->GetState(toServer), ConnectionState::Disconnected);
}

TEST_P(MemoryNetworkTest, LosesDelaysReordersAndDuplicates) {
    network.conditions = {.loss = 0.2, .duplication = 0.2, .delay = 0.1, .jitter = 0.05};
    // The single byte identifies the packet, and 0 to 199 fits into it without wrapping.
    for (std::uint8_t i = 0; i < 200; ++i) client->Send(toServer, Packet{i});
    // 0.08 is less than the delay of 0.1, so nothing may have arrived. After the next run 0.18 has
    // passed, more than the longest trip of 0.1 + 0.05.
    Run(0.08);
    EXPECT_FALSE(server->PopEvent(toClient));

    Run(0.1);
    Packet arrived;
    while (const auto event = server->PopEvent(toClient)) arrived.push_back(event->data[0]);
    const std::set distinct(arrived.begin(), arrived.end());
    // With a fifth lost, 200 * 0.8 = 160 different packets are expected. More arrivals than
    // different ones means duplicates, and an unsorted list means that some overtook others.
    EXPECT_NEAR(distinct.size(), 160, 20);
    EXPECT_GT(arrived.size(), distinct.size());
    EXPECT_FALSE(std::ranges::is_sorted(arrived));
}

TEST_P(MemoryNetworkTest, AFloodFillsOnlyABoundedQueue) {
    // Nothing is pumped in between, so the whole flood meets the server's queue in one update, and
    // what exceeds the capacity is dropped.
    for (int i = 0; i < 2000; ++i) client->Send(toServer, Packet{1});
    Pump();
    std::size_t queued = 0;
    while (server->PopEvent(toClient)) ++queued;
    EXPECT_EQ(queued, TransportSettings{}.receiveQueueCapacity);
}

TEST_P(MemoryNetworkTest, EveryTransportGetsAFreeEphemeralPortHoweverManyCameAndWent) {
    // Twice as many as there are, so that the numbers come round to those that the server and the client hold.
    constexpr int kEphemeralPorts = 16384;
    for (int made = 0; made < 2 * kEphemeralPorts; ++made) {
        // Destroyed at the end of each round, which must free its port again. The lowest port
        // allowed is 65536 - 16384 = 49152.
        const auto passing = network.CreateTransport({});
        ASSERT_TRUE(passing->Listen(NetworkAddress::Loopback(0))) << "transport " << made;
        ASSERT_GE(passing->GetPort(), 65536 - kEphemeralPorts) << "transport " << made;
    }
    client->Send(toServer, Packet{7});
    EXPECT_EQ(Await(*server, toClient).data, Packet{7}) << "the first two keep their ports";
}

INSTANTIATE_TEST_SUITE_P(Media, MemoryNetworkTest, testing::Values(Medium::Memory));

/// Stands between a client and a server on loopback, notes the size of each datagram that the client sends, and can
/// lose the next full-sized one.
class Relay {
public:
    explicit Relay(std::uint16_t serverPort) : server(Loopback(serverPort)) {
        sockaddr_in local = Loopback(0);
        socklen_t length = sizeof local;
        EXPECT_EQ(bind(socket, Address(local), length), 0);
        getsockname(socket, Address(local), &length);
        // The system chose the port at bind, and getsockname reports it in network byte order.
        port = ntohs(local.sin_port);
    }
    ~Relay() { close(socket); }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Forwards datagrams until the socket is empty. The client's address is learned from what it
    // sends, so the client has to speak first, and a relay serves one client only.
    void Pump() {
        std::array<std::uint8_t, 4096> datagram{};
        sockaddr_in from{};
        // recvfrom overwrites the length, so it is set again before each call.
        for (socklen_t length = sizeof from;; length = sizeof from) {
            const ssize_t size = recvfrom(socket, datagram.data(), datagram.size(), 0, Address(from), &length);
            if (size < 0) return;
            // Both ends are on loopback, so the port alone tells them apart.
            const bool fromServer = from.sin_port == server.sin_port;
            if (!fromServer) {
                client = from;
                sentByClient.push_back(static_cast<std::size_t>(size));
                // The size is noted before the datagram is dropped, so lost ones count too. The
                // flag is tested second and cleared by the exchange, so smaller datagrams leave it
                // set and exactly one full one is lost.
                if (IsFull(sentByClient.back()) && std::exchange(loseNextFull, false)) continue;
            }
            const sockaddr_in& to = fromServer ? client : server;
            sendto(socket, datagram.data(), static_cast<std::size_t>(size), 0, Address(to), sizeof to);
        }
    }

    std::size_t FullDatagramsFromClient() const { return std::ranges::count_if(sentByClient, IsFull); }

    std::uint16_t port = 0;
    bool loseNextFull = false;

private:
    // At least, not exactly, because a transport may add its own header. A packet split into
    // pieces would show up as smaller datagrams and not count.
    static bool IsFull(std::size_t size) { return size >= Transport::kMaxPacketSize; }
    static sockaddr_in Loopback(std::uint16_t port) {
        return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    }
    static sockaddr* Address(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }
    static const sockaddr* Address(const sockaddr_in& address) { return reinterpret_cast<const sockaddr*>(&address); }

    // SOCK_NONBLOCK is what lets Pump end: recvfrom fails once nothing is waiting instead of
    // blocking.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in server;
    sockaddr_in client{};
    std::vector<std::size_t> sentByClient;
};

TEST(UdpTransportTest, AFullPacketTravelsAsOneDatagramAndALostOneStaysLost) {
    const auto server = CreateUdpTransport({});
    ASSERT_TRUE(server->Listen(NetworkAddress::Loopback(0)));
    Relay relay(server->GetPort());
    const auto client = CreateUdpTransport({});
    const ConnectionId toServer = client->Connect(NetworkAddress::Loopback(relay.port));
    ConnectionId toClient = 0;
    // The relay runs after each side, so that a request and its answer can both cross in one
    // round. The time stays at 0, which keeps the five-second timeout out of this test.
    const auto pump = [&] {
        client->Update(0);
        relay.Pump();
        server->Update(0);
        relay.Pump();
    };
    ASSERT_TRUE(Testing::Eventually([&] { return pump(), (toClient = server->Accept()) != 0; }));
    ASSERT_TRUE(Testing::Eventually([&] { return pump(), client->PopEvent(toServer).has_value(); }));

    relay.loseNextFull = true;
    ASSERT_TRUE(client->Send(toServer, Packet(Transport::kMaxPacketSize, 1)));
    client->Flush();
    // The first packet must be lost before the second is sent, or the relay might drop the wrong
    // one.
    ASSERT_TRUE(Testing::Eventually([&] { return pump(), !relay.loseNextFull; }));
    const Packet kept(Transport::kMaxPacketSize, 2);
    ASSERT_TRUE(client->Send(toServer, kept));
    std::optional<TransportEvent> event;
    ASSERT_TRUE(Testing::Eventually([&] { return pump(), (event = server->PopEvent(toClient)).has_value(); }));
    EXPECT_EQ(event->data, kept);

    // Long enough for a reliable packet to have been sent again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    Testing::Eventually([&] { return pump(), std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(server->PopEvent(toClient));
    // One lost and one delivered. A third would be a resend, and fewer would mean that a full
    // packet was split.
    EXPECT_EQ(relay.FullDatagramsFromClient(), 2u);
}

TEST(UdpTransportTest, OneAddressCannotTakeEveryPlace) {
    const auto server = CreateUdpTransport({});
    ASSERT_TRUE(server->Listen(NetworkAddress::Loopback(0)));
    // Keeps the clients alive so that their places stay taken. They all come from the loopback
    // address and differ only in port.
    std::vector<std::unique_ptr<Transport>> clients;
    std::size_t accepted = 0;
    const auto pump = [&] {
        for (const auto& client : clients) client->Update(0);
        server->Update(0);
        while (server->Accept() != 0) ++accepted;
    };
    const auto connect = [&] {
        clients.push_back(CreateUdpTransport({}));
        clients.back()->Connect(NetworkAddress::Loopback(server->GetPort()));
    };
    for (std::size_t i = 0; i < kUdpConnectionsPerAddress; ++i) connect();
    ASSERT_TRUE(Testing::Eventually([&] { return pump(), accepted == kUdpConnectionsPerAddress; }));

    connect();
    // Long enough for the request to have been sent again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    Testing::Eventually([&] { return pump(), std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(accepted, kUdpConnectionsPerAddress);
}

}  // namespace
}  // namespace Torvane::Engine
