/*
 * Runs HTTP transfers and pack downloads against a server inside the test process, and resolves
 * and pings hosts. Handlers run on the server's threads, while the test thread pumps until a
 * transfer or operation is done before it checks the outcome. What a handler shares with the test
 * is therefore atomic, locked or a promise, and is declared before the Serving object so that it
 * outlives the server thread.
 */
#include <httplib.h>

#include <future>

#include "engine/base/Files.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/PackArchive.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PackDownloader.h"
#include "engine/net/Resolver.h"
#include "support/Hex.h"
#include "support/SelfSigned.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// Runs `server` on a free loopback port.
class Serving {
public:
    // The port is bound before the thread starts, so `port` is final for whoever builds a URL from
    // it. The wait keeps a short test from calling stop() before the loop runs, which could leave
    // the thread listening and its join waiting forever.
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
    // Declared last and so destroyed first: once the destructor has called stop(), the join ends
    // the loop while the other members still exist.
    std::jthread thread;
};

class HttpTest : public EngineTest {
protected:
    HttpTest() { server.set_keep_alive_max_count(1); }

    // Overwrites any url in `request`. It returns after a failure as well as a success, so callers
    // can inspect either.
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
    // The temporary Serving lives until the end of this statement, and by then Exchange has waited
    // for the reply.
    const auto transfer =
        Exchange(Serving(server), {.method = "DELETE", .headers = {{"Authorization", "a"}}, .body = "b"});
    EXPECT_FALSE(transfer->Succeeded());
    EXPECT_EQ(transfer->status, 409);
    EXPECT_EQ(transfer->body, "ab");
}

TEST_F(HttpTest, RefusesAForgedHeaderAndAnOversizedReply) {
    std::atomic<int> requests = 0;
    // The nth request to arrive gets 1000 * n bytes. The forged one must be refused before it is
    // sent, so the next gets 1000 bytes, exactly the limit, and passes, and the last gets 2000 and
    // fails. That leaves the count at 2.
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
    // Frees the handler before `serving` is destroyed, whose join would otherwise wait for it. The
    // promise itself is destroyed later still, too late to help.
    release.set_value();
}

TEST_F(HttpTest, ASelfSignedCertificateFails) {
    const SelfSigned tls;
    httplib::SSLServer secure(tls.certificateFile.c_str(), tls.keyFile.c_str());
    ASSERT_TRUE(secure.is_valid());

    const auto transfer = Exchange(Serving(secure), {}, "https");
    // The connection fails before any HTTP reply, so the status keeps the value 0.
    EXPECT_EQ(transfer->status, 0);
    EXPECT_THAT(transfer->GetError(), HasSubstr("certificate"));
}

TEST_F(HttpTest, NamesResolveAndReservedOnesFailWithoutAQuery) {
    const auto local = ResolveHost("localhost");
    const auto reserved = ResolveHost(HostOfUrl("https://backend.example.invalid/api"));
    const auto ping = Ping("127.0.0.1", 1);  // These may be denied, but they must end.
    const auto unanswered = Ping("192.0.2.1", 0.2);
    ASSERT_TRUE(
        PumpUntil([&] { return local->IsDone() && reserved->IsDone() && ping->IsDone() && unanswered->IsDone(); }));
    EXPECT_EQ(local->address, "127.0.0.1");
    EXPECT_FALSE(reserved->Succeeded());
}

/// A zip of one empty file whose name has eight bytes.
std::string ZipOf(const std::string& entry) {
    const auto text = [](const std::string& hex) { return std::string(AsText(Hex(hex))); };
    // Lengths and offsets are written out for an eight-byte name, so `entry` must have exactly
    // eight, as "map.json" and "../a.txt" do. All archives made here are therefore equally long.
    const std::string storedAndEmpty = "0a00 0000 0000 0000 2100 00000000 00000000 00000000 0800 0000";
    return text("504b0304" + storedAndEmpty) + entry +
           text("504b0102 0a00" + storedAndEmpty + "0000 0000 0000 00000000 00000000") + entry +
           text("504b0506 0000 0000 0100 0100 36000000 26000000 0000");
}

TEST_F(HttpTest, APackIsInstalledOnlyIfItIsWhatTheManifestSaysAndStaysInside) {
    std::string served;
    std::mutex servedMutex;
    std::atomic<bool> progressSeen = false;
    server.Get("/map.zip", [&](const auto&, httplib::Response& reply) {
        const std::scoped_lock lock(servedMutex);
        // The second half waits until the first has shown as progress.
        reply.set_content_provider(served.size(), "application/zip",
                                   [&, zip = served](std::size_t at, std::size_t, auto& sink) {
                                       if (at > 0) Eventually([&] { return progressSeen.load(); });
                                       return sink.write(zip.data() + at, at == 0 ? zip.size() / 2 : zip.size() - at);
                                   });
    });
    const Serving serving(server);
    const TempFolder content;
    ContentLibrary& library = ContentLibrary::Current();
    // Serves `zip` while the manifest gives the size and hash of `announced`, and returns the
    // error text, which is empty on success.
    const auto download = [&](const std::string& zip, const std::string& announced) {
        const Json pack = Json::Object({{"file", "map.zip"},
                                        {"size", announced.size()},
                                        {"sha256", Sha256(AsBytes(announced))},
                                        {"files", Json::Object({{"Scene Map", "map.json"}})}});
        Files::Write(content / "manifest.json",
                     Json::Object({{"packUrl", fmt::format("http://127.0.0.1:{}", serving.port)},
                                   {"packs", Json::Object({{"Map", pack}})}})
                         .Dump());
        library.Mount(content.Path());
        EXPECT_EQ(PackDownloader::GetDownloadSize("Scene Map"), announced.size());
        {
            const std::scoped_lock lock(servedMutex);
            served = zip;
        }
        // Reset before the download starts, or the flag left by the previous one would let the
        // second half through at once and no partial progress might be seen.
        progressSeen = false;
        const auto operation = PackDownloader::Download(library, "Scene Map");
        // The assignment inside the condition is what releases the server: it stores false until
        // progress rises above 0, then true.
        EXPECT_TRUE(PumpUntil([&] { return progressSeen = operation->Progress() > 0; }));
        EXPECT_LT(operation->Progress(), 1);
        EXPECT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        return operation->GetError();
    };

    // Both archives have the same size, so only the hash can tell them apart. In the next case
    // size and hash match, and the entry's path out of the folder is what must be refused.
    EXPECT_THAT(download(ZipOf("bad.json"), ZipOf("map.json")), HasSubstr("checksum"));
    EXPECT_THAT(download(ZipOf("../a.txt"), ZipOf("../a.txt")), HasSubstr("../a.txt"));
    EXPECT_EQ(download(ZipOf("map.json"), ZipOf("map.json")), "");
    // 0 means that nothing is left to fetch, unlike nullopt for a scene that the manifest does not
    // name.
    EXPECT_EQ(PackDownloader::GetDownloadSize("Scene Map"), 0);
    EXPECT_TRUE(library.Read("Scene Map").bytes.empty());
    EXPECT_EQ(PackDownloader::GetDownloadSize("Scene Nowhere"), std::nullopt);
}

}  // namespace
}  // namespace Torvane::Testing
