#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

namespace Torvane::Backend {

/// One accepted socket, plain or under TLS, that carries one request. The HTTP library would read headers and chunked
/// bodies of any size, for as long as a peer likes; through this it gets only so many bytes and so many seconds.
class Connection final : public httplib::Stream {
public:
    /// Takes the socket over. `tls` may be null.
    Connection(int socket, SSL_CTX* tls, std::size_t mostBytes);
    ~Connection() override;

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* data, std::size_t size) override;
    ssize_t write(const char* data, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return descriptor; }

    /// Reads nothing more of the request, not even what has arrived already.
    void StopReading() {
        bytesLeft = 0;
        unread = {};
    }

private:
    using Clock = std::chrono::steady_clock;

    /// Whether the socket has become ready for `events` before the deadline.
    bool Await(short events) const;
    /// The same for what the read or write that has just failed needs, if that is all that it lacks.
    bool MayRetry() const;

    int descriptor;
    std::unique_ptr<BIO, void (*)(BIO*)> channel;
    std::size_t bytesLeft;
    Clock::time_point deadline;
    bool isAnswering = false;
    std::array<char, 4096> buffer{};
    std::string_view unread;  ///< A part of `buffer`.
};

}  // namespace Torvane::Backend
