/*
 * Carries one request and its answer over a non-blocking socket through an OpenSSL BIO. read and
 * write try the BIO first; when it asks for a retry, MayRetry polls the socket until the deadline.
 * The first write starts a new deadline, which the destructor's draining shares.
 */
#include "backend/Connection.h"

#include <poll.h>

#include <utility>

namespace Torvane::Backend {
namespace {

/// For the request, and again for the answer.
constexpr auto kTimeToTransfer = std::chrono::seconds(10);

void ReadAddress(int socket, decltype(&getpeername) query, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    query(socket, reinterpret_cast<sockaddr*>(&address), &size);
    char dotted[INET_ADDRSTRLEN];
    ip = inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
    port = ntohs(address.sin_port);
}

BIO* OpenChannel(int socket, SSL_CTX* tls) {
    BIO_socket_nbio(socket, 1);
    // BIO_CLOSE makes freeing the chain close the socket, so nothing else may close it.
    BIO* plain = BIO_new_socket(socket, BIO_CLOSE);
    return tls ? BIO_push(BIO_new_ssl(tls, /*client=*/0), plain) : plain;
}

}  // namespace

Connection::Connection(int socket, SSL_CTX* tls, std::size_t mostBytes)
    : descriptor(socket),
      channel(OpenChannel(socket, tls), &BIO_free_all),
      bytesLeft(mostBytes),
      deadline(Clock::now() + kTimeToTransfer) {}

Connection::~Connection() {
    BIO_ssl_shutdown(channel.get());
    // Closing with bytes unread resets the connection, and the peer would never see why its request was refused.
    shutdown(descriptor, SHUT_WR);
    while (isAnswering && Await(POLLIN) && recv(descriptor, buffer.data(), buffer.size(), 0) > 0) {
    }
    channel.reset();
    // OpenSSL's error queue belongs to the thread, and leftovers would mislead the next connection
    // served on it.
    ERR_clear_error();
}

ssize_t Connection::read(char* data, std::size_t size) {
    while (unread.empty()) {
        if (bytesLeft == 0) return -1;
        const int count = BIO_read(channel.get(), buffer.data(), static_cast<int>(std::min(buffer.size(), bytesLeft)));
        if (count <= 0 && !MayRetry()) return -1;
        // A retry leaves count at 0 or below, which gives an empty view and another turn.
        unread = {buffer.data(), static_cast<std::size_t>(std::max(count, 0))};
        bytesLeft -= unread.size();
    }
    const std::size_t count = unread.copy(data, size);
    unread.remove_prefix(count);
    return static_cast<ssize_t>(count);
}

ssize_t Connection::write(const char* data, std::size_t size) {
    if (!std::exchange(isAnswering, true)) deadline = Clock::now() + kTimeToTransfer;
    // If 600 of 1000 bytes are taken, the next turn offers the other 400.
    for (std::size_t sent = 0, count = 0; sent < size; sent += std::exchange(count, 0)) {
        if (!BIO_write_ex(channel.get(), data + sent, size - sent, &count) && !MayRetry()) return -1;
    }
    return static_cast<ssize_t>(size);
}

void Connection::get_remote_ip_and_port(std::string& ip, int& port) const {
    ReadAddress(descriptor, &getpeername, ip, port);
}

void Connection::get_local_ip_and_port(std::string& ip, int& port) const {
    ReadAddress(descriptor, &getsockname, ip, port);
}

bool Connection::Await(short events) const {
    // Rounded up, so that 0.3 ms left still waits 1 ms instead of counting as expired.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd awaited{descriptor, events, 0};
    return left > 0 && poll(&awaited, 1, static_cast<int>(left)) > 0;
}

bool Connection::MayRetry() const {
    // Under TLS a read may have to write first and the reverse, so the BIO is asked which way it
    // waits.
    return BIO_should_retry(channel.get()) && Await(BIO_should_write(channel.get()) ? POLLOUT : POLLIN);
}

}  // namespace Torvane::Backend
