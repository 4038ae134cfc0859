#include "backend/HttpServer.h"

#include <httplib.h>

namespace Torvane::Backend {
namespace {

constexpr std::string_view kPrefix = "/api/v1";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kLargestBody = 1 << 20;
constexpr int kThreads = 32;

void Reply(httplib::Response& reply, const Response& response) {
    reply.status = response.status;
    reply.set_content(response.body.Dump(), "application/json");
}

Request Translate(const httplib::Request& http) {
    const std::string authorization = http.get_header_value("Authorization");
    return {http.method, http.path.starts_with(kPrefix) ? http.path.substr(kPrefix.size()) : "",
            http.params, authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : "",
            "",          http.remote_addr};
}

std::unique_ptr<httplib::Server> MakeServer(const Config& config) {
    if (config.tlsCertificate.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsKey.c_str());
    if (!server->is_valid())
        Engine::Fail("cannot use the certificate {} with the key {}", config.tlsCertificate, config.tlsKey);
    return server;
}

}  // namespace

HttpServer::HttpServer(const Config& config) : server(MakeServer(config)) {
    // The library's own options would let a second backend share the port.
    server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A connection that is kept open holds a thread.
    server->set_keep_alive_max_count(1);
    server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server->set_payload_max_length(kLargestBody);

    int port = config.port;
    if (port == 0) port = server->bind_to_any_port(config.address);
    if (port < 0 || (config.port != 0 && !server->bind_to_port(config.address, port))) {
        Engine::Fail("cannot listen on {}:{}", config.address, config.port);
    }
    url = fmt::format("{}://{}:{}{}", config.tlsCertificate.empty() ? "http" : "https",
                      config.address == "0.0.0.0" ? "127.0.0.1" : config.address, port, kPrefix);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(Service& service) {
    // The library bounds only a body whose length is announced, not one that is chunked or compressed.
    const httplib::Server::HandlerWithContentReader withBody = [&service](const auto& http, auto& reply,
                                                                          const auto& read) {
        Request request = Translate(http);
        const auto append = [&request](const char* data, std::size_t size) {
            return request.body.append(data, size).size() <= kLargestBody;
        };
        const bool hasBody = http.has_header("Content-Length") || http.has_header("Transfer-Encoding");
        const bool whole = !http.is_multipart_form_data() && (!hasBody || read(append));
        Reply(reply, whole ? service.Handle(request) : Failure(kTooLarge, "the body is too large or unreadable"));
    };
    const httplib::Server::Handler withoutBody = [&service](const auto& http, auto& reply) {
        Reply(reply, service.Handle(Translate(http)));
    };
    server->Get(".*", withoutBody).Post(".*", withBody).Put(".*", withBody).Delete(".*", withBody);
    server->set_error_handler([](const httplib::Request&, httplib::Response& reply) {
        if (reply.body.empty()) Reply(reply, Failure(reply.status, "the request was not understood"));
    });

    listener = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();  // Until then a stop would be missed.
}

void HttpServer::Stop() {
    server->stop();
    if (listener.joinable()) listener.join();
}

}  // namespace Torvane::Backend
