#include "backend/HttpServer.h"

#include "backend/Connection.h"

#include <strings.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Torvane::Backend {
namespace {

constexpr std::string_view kPrefix = "/api/v1";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kLargestBody = 1 << 20;
constexpr std::size_t kRoomForHeaders = 16 << 10;
constexpr int kThreads = 64;
/// Connections of one address that wait for their turn. Further ones are closed.
constexpr std::size_t kWaitingPerAddress = 4 * kThreads;

using TlsContext = std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)>;

/// Null without a certificate.
TlsContext MakeTlsContext(const Config& config) {
    if (config.tlsCertificate.empty() && config.tlsKey.empty()) return {nullptr, nullptr};
    TlsContext tls(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(tls.get(), config.tlsCertificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls.get(), config.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls.get()) != 1) {
        Engine::Fail("cannot use the certificate \"{}\" with the key \"{}\"", config.tlsCertificate, config.tlsKey);
    }
    return tls;
}

/// Whether the body that the request declares is over the limit. The library would read it all before refusing it.
bool DeclaresTooMuch(const httplib::Request& http) {
    // As the library reads it: a chunked body has no length, and a length that is not a number is zero.
    if (strcasecmp(http.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0) return false;
    return std::strtoull(http.get_header_value("Content-Length").c_str(), nullptr, 10) > kLargestBody;
}

/// Withholds from the library what would turn a small request into much memory or work.
void Simplify(httplib::Request& http) {
    http.ranges.clear();
    http.headers.erase("Content-Encoding");
    http.headers.erase("Accept-Encoding");
    http.headers.erase("Content-Type");  // Every body is JSON.
    // Otherwise it takes all that comes until the peer hangs up for the body.
    if (!http.has_header("Content-Length") && !http.has_header("Transfer-Encoding"))
        http.set_header("Content-Length", "0");
}

Request Translate(const httplib::Request& http) {
    const std::string authorization = http.get_header_value("Authorization");
    return {.method = http.method,
            .path = http.path.starts_with(kPrefix) ? http.path.substr(kPrefix.size()) : "",
            .query = http.params,
            .bearerToken = authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : "",
            .body = http.body,
            .peerAddress = http.remote_addr};
}

void Reply(httplib::Response& reply, const Response& response) {
    reply.status = response.status;
    reply.set_content(response.body.Dump(), "application/json");
}

in_addr_t PeerOf(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return address.sin_addr.s_addr;
}

/// Gives the library's own refusals a body like the service's.
void ExplainRefusal(const httplib::Request&, httplib::Response& reply) {
    if (!reply.body.empty()) return;
    Reply(reply, Failure(reply.status, reply.status == kTooLarge ? "the body is too large"
                                                                 : "the request is malformed or too large"));
}

}  // namespace

/// The library's server, with every socket behind a Connection.
class HttpServer::Listener final : public httplib::Server {
public:
    explicit Listener(const Config& config)
        : tls(MakeTlsContext(config)), connectionsPerAddress(config.connectionsPerAddress) {
        set_address_family(AF_INET);
        // The library's own options would let a second backend share the port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        set_payload_max_length(kLargestBody);
        set_error_handler(Handler(ExplainRefusal));
        new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    }

    /// Returns the port that it got.
    int Bind(const std::string& address, int wanted) {
        const int port = wanted == 0 ? bind_to_any_port(address) : bind_to_port(address, wanted) ? wanted : -1;
        if (port < 0) Engine::Fail("cannot listen on {}:{}", address, wanted);
        ::listen(svr_sock_, SOMAXCONN);  // The library lets only five connections wait.
        return port;
    }

    ~Listener() override {
        for (const auto& [peer, known] : peers)
            for (const socket_t socket : known.waiting) close(socket);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    /// One request only, because a connection that is kept open holds a thread. A connection beyond those that its
    /// address may have served at once waits, without a thread, for one of them to end.
    bool process_and_close_socket(socket_t socket) override {
        const in_addr_t peer = PeerOf(socket);
        if (!Admit(peer, socket)) return true;
        for (std::optional<socket_t> next = socket; next; next = Release(peer)) Serve(*next);
        return true;
    }

    /// False when the connection has to wait, or is closed because too many wait already. Once the server stops, a
    /// connection that a thread takes up only now has not begun, and is closed like those that wait; else the place
    /// that an answered one frees would go to it.
    bool Admit(in_addr_t peer, socket_t socket) {
        const std::scoped_lock lock(mutex);
        if (svr_sock_ == INVALID_SOCKET) {
            close(socket);
            return false;
        }
        Peer& known = peers[peer];
        if (connectionsPerAddress == 0 || known.served < connectionsPerAddress) {
            ++known.served;
            return true;
        }
        if (known.waiting.size() < kWaitingPerAddress)
            known.waiting.push_back(socket);
        else
            close(socket);
        return false;
    }

    /// Hands the place of a connection that has ended to the next that waits from the same address, if any. Once the
    /// server stops, those that wait are left for the destructor to close.
    std::optional<socket_t> Release(in_addr_t peer) {
        const std::scoped_lock lock(mutex);
        Peer& known = peers[peer];
        if (!known.waiting.empty() && svr_sock_ != INVALID_SOCKET) {
            const socket_t next = known.waiting.front();
            known.waiting.pop_front();
            return next;
        }
        if (--known.served == 0) peers.erase(peer);
        return std::nullopt;
    }

    void Serve(socket_t socket) {
        Connection connection(socket, tls.get(), kLargestBody + kRoomForHeaders);
        bool closedByPeer = false;
        process_request(connection, /*close_connection=*/true, closedByPeer, [&](httplib::Request& http) {
            Simplify(http);
            if (!DeclaresTooMuch(http)) return;
            // Refused at once: the peer is not asked for the body, and the library finds it cut short.
            http.headers.erase("Expect");
            connection.StopReading();
        });
    }

    struct Peer {
        int served = 0;
        std::deque<socket_t> waiting;
    };

    const TlsContext tls;
    const int connectionsPerAddress;
    std::mutex mutex;
    std::unordered_map<in_addr_t, Peer> peers;  ///< Those with connections open.
};

HttpServer::HttpServer(const Config& config) : server(std::make_unique<Listener>(config)) {
    const int port = server->Bind(config.address, config.port);
    url = fmt::format("{}://{}:{}{}", config.tlsCertificate.empty() ? "http" : "https",
                      config.address == "0.0.0.0" ? "127.0.0.1" : config.address, port, kPrefix);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(Service& service) {
    const httplib::Server::Handler serve = [&service](const httplib::Request& http, httplib::Response& reply) {
        Reply(reply, service.Handle(Translate(http)));
    };
    server->Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();  // Until then a stop would be missed.
}

void HttpServer::Stop() {
    server->stop();
    if (thread.joinable()) thread.join();
}

}  // namespace Torvane::Backend
