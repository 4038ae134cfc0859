#include <httplib.h>

#include <future>

#include "engine/net/HttpClient.h"
#include "engine/net/Resolver.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// Runs `server` on a free loopback port.
class Serving {
public:
    explicit Serving(httplib::Server& server)
        : port(server.bind_to_any_port("127.0.0.1")),
          server(server),
          thread([&server] { server.listen_after_bind(); }) {
        Eventually([&server] { return server.is_running(); });
    }
    ~Serving() { server.stop(); }

    const int port;

private:
    httplib::Server& server;
    std::jthread thread;
};

class HttpTest : public EngineTest {
protected:
    HttpTest() { server.set_keep_alive_max_count(1); }

    std::shared_ptr<HttpTransfer> Exchange(const Serving& serving, HttpRequest request, const char* scheme = "http") {
        request.url = fmt::format("{}://127.0.0.1:{}/", scheme, serving.port);
        const auto transfer = HttpClient::Current().Send(std::move(request));
        EXPECT_TRUE(PumpUntil([&] { return transfer->IsDone(); }));
        return transfer;
    }

    httplib::Server server;
};

TEST_F(HttpTest, CarriesMethodHeadersAndBodyAndKeepsTheBodyOfAnErrorStatus) {
    server.Delete("/", [](const httplib::Request& request, httplib::Response& reply) {
        reply.status = 409;
        reply.body = request.get_header_value("Authorization") + request.body;
    });
    const auto transfer =
        Exchange(Serving(server), {.method = "DELETE", .headers = {{"Authorization", "a"}}, .body = "b"});
    EXPECT_FALSE(transfer->Succeeded());
    EXPECT_EQ(transfer->status, 409);
    EXPECT_EQ(transfer->body, "ab");
}

TEST_F(HttpTest, RefusesAForgedHeaderAndAnOversizedReply) {
    std::atomic<int> requests = 0;
    server.Get("/", [&](const auto&, httplib::Response& reply) { reply.body.assign(1000 * ++requests, 'x'); });
    const Serving serving(server);
    EXPECT_THAT(Exchange(serving, {.headers = {{"Authorization", "a\r\nHost: b"}}})->GetError(), HasSubstr("control"));
    EXPECT_TRUE(Exchange(serving, {.maxReplyBytes = 1000})->Succeeded());
    EXPECT_THAT(Exchange(serving, {.maxReplyBytes = 1000})->GetError(), HasSubstr("too large"));
    EXPECT_EQ(requests, 2);
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    std::promise<void> release;
    server.Get("/", [&](const auto&, auto&) { release.get_future().wait(); });
    const Serving serving(server);
    EXPECT_THAT(Exchange(serving, {.timeout = 0.2})->GetError(), HasSubstr("Timeout"));
    release.set_value();
}

TEST_F(HttpTest, ASelfSignedCertificateFails) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("127.0.0.1").data(), 9, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer secure(certificate.get(), key.get());
    ASSERT_TRUE(secure.is_valid());

    const auto transfer = Exchange(Serving(secure), {}, "https");
    EXPECT_EQ(transfer->status, 0);
    EXPECT_THAT(transfer->GetError(), HasSubstr("certificate"));
}

TEST_F(HttpTest, NamesResolveAndReservedOnesFailWithoutAQuery) {
    const auto local = ResolveHost("localhost");
    const auto reserved = ResolveHost(HostOfUrl("https://backend.example.invalid/api"));
    const auto ping = Ping("127.0.0.1", 1);  // It may be denied, but it must end.
    ASSERT_TRUE(PumpUntil([&] { return local->IsDone() && reserved->IsDone() && ping->IsDone(); }));
    EXPECT_EQ(local->address, "127.0.0.1");
    EXPECT_FALSE(reserved->Succeeded());
}

}  // namespace
}  // namespace Torvane::Testing
