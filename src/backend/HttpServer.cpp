#include "backend/HttpServer.h"

#include "backend/Connection.h"

#include <strings.h>

#include <cstdlib>

namespace Torvane::Backend {
namespace {

constexpr std::string_view kPrefix = "/api/v1";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kLargestBody = 1 << 20;
constexpr std::size_t kRoomForHeaders = 16 << 10;
constexpr int kThreads = 64;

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
    explicit Listener(const Config& config) : tls(MakeTlsContext(config)) {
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

private:
    /// One request only, because a connection that is kept open holds a thread.
    bool process_and_close_socket(socket_t socket) override {
        Connection connection(socket, tls.get(), kLargestBody + kRoomForHeaders);
        bool closedByPeer = false;
        return process_request(connection, /*close_connection=*/true, closedByPeer, [&](httplib::Request& http) {
            Simplify(http);
            if (!DeclaresTooMuch(http)) return;
            // Refused at once: the peer is not asked for the body, and the library finds it cut short.
            http.headers.erase("Expect");
            connection.StopReading();
        });
    }

    const TlsContext tls;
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
