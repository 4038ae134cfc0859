/*
 * Runs the system's blocking name lookup and an ICMP echo on detached threads and brings each
 * answer back to the frame loop. A packaged task carries the value or the exception into a future,
 * which a routine polls once a frame until a deadline. Only that routine touches the result
 * object, so the thread and the caller never share it.
 */
#include "engine/net/Resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "engine/base/Error.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {
namespace {

constexpr double kLookupTimeout = 10;

/// Owns the routines that wait for the threads.
class Lookups final : public Object {};

std::string LookUp(const std::string& host) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    // On an error no list was allocated, so there is nothing to free. Otherwise the AF_INET hint
    // makes the cast of the first entry below valid.
    if (const int error = getaddrinfo(host.c_str(), nullptr, &wanted, &found)) Fail("{}", gai_strerror(error));
    char dotted[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, dotted, sizeof dotted);
    freeaddrinfo(found);
    return dotted;
}

int Echo(const std::string& address, double timeoutSeconds) {
    sockaddr_in target{.sin_family = AF_INET};
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) Fail("not an IPv4 address");
    // A datagram ICMP socket needs no root where the system allows it. The kernel fills in
    // identifier and checksum, so the packet sets no more than its type.
    pollfd link{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP), POLLIN, 0};
    if (link.fd < 0) Fail("ping is not permitted");

    const SystemClock clock;
    const double sentAt = clock.Monotonic();
    icmphdr packet{.type = ICMP_ECHO};
    // Each step runs only if the one before it worked. The wait is in milliseconds, so 1.5 s
    // becomes 1500.
    const bool answered =
        sendto(link.fd, &packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) > 0 &&
        poll(&link, 1, static_cast<int>(timeoutSeconds * 1000)) > 0 &&
        recv(link.fd, &packet, sizeof packet, MSG_DONTWAIT) > 0;
    // Closed before the check, so that a failed ping does not leak the descriptor.
    close(link.fd);
    if (!answered) Fail("no answer");
    return static_cast<int>((clock.Monotonic() - sentAt) * 1000);
}

template <class Result, class Value>
Routine Await(std::shared_ptr<Result> result, Value Result::* field, std::future<Value> answer, double timeout) {
    const SystemClock clock;  // The thread works in real time, whatever the runtime's clock does.
    const double deadline = clock.Monotonic() + timeout;
    do {
        co_await NextFrame();
        // In a do-while loop, `continue` goes on to the deadline check.
        if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        try {
            (*result).*field = answer.get();
            result->Finish();
        } catch (const Error& error) {
            result->Finish(error.what());
        }
        co_return;
    } while (clock.Monotonic() < deadline);
    result->Finish("timed out");
}

/// The system's calls block and cannot be cancelled, so `work` gets a thread that nobody has to wait for.
template <class Result, class Value, class Work>
std::shared_ptr<Result> InBackground(Value Result::* field, double timeout, Work work, std::launch launch) {
    auto result = std::make_shared<Result>();
    std::packaged_task<Value()> task(std::move(work));
    // The future has to be taken before the task moves into its thread. After a time-out the
    // thread still ends normally: the task keeps the shared state alive, and its answer is
    // dropped.
    StartRoutine(Runtime::Current().Service<Lookups>(), Await(result, field, task.get_future(), timeout));
    launch == std::launch::async ? std::thread(std::move(task)).detach() : task();
    return result;
}

}  // namespace

std::shared_ptr<HostLookup> ResolveHost(std::string host) {
    in_addr ignored{};
    // Neither a dotted address nor a reserved name needs a query, so both are settled on the
    // calling thread without starting another. The caller still sees the outcome no sooner than
    // the next frame.
    const bool immediate = IsReservedInvalid(host) || inet_pton(AF_INET, host.c_str(), &ignored) == 1;
    const auto work = [host] { return IsReservedInvalid(host) ? throw Error(gai_strerror(EAI_NONAME)) : LookUp(host); };
    return InBackground(&HostLookup::address, kLookupTimeout, work,
                        immediate ? std::launch::deferred : std::launch::async);
}

std::shared_ptr<PingResult> Ping(std::string address, double timeoutSeconds) {
    const auto work = [address, timeoutSeconds] { return Echo(address, timeoutSeconds); };
    // The routine waits a second longer than the thread does, so a 2 s ping has 3 s to report "no
    // answer" itself.
    return InBackground(&PingResult::milliseconds, timeoutSeconds + 1, work, std::launch::async);
}

bool IsReservedInvalid(std::string_view host) { return host == "invalid" || host.ends_with(".invalid"); }

}  // namespace Torvane::Engine
