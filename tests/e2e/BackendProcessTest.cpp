/*
 * Starts the backend as a process of its own and treats it as the outside world does: with many
 * clients at once, malformed or endless requests, silent connections, mail servers, kills and bad
 * settings. Ordinary calls go through Ask, which uses a fresh HTTP client each time and may run on
 * several threads. Socket is for tests that need control over single bytes, source addresses or
 * the moment of hanging up. Where a test starts the backend a second time, what it finds must have
 * survived in the data folder.
 */
#include <httplib.h>

#include <poll.h>

#include <future>

#include "e2e/RunningBackend.h"
#include "support/SelfSigned.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

// Limits each wait for an answer, so that a backend that never replies fails a test and does not
// hang it.
constexpr int kPatienceSeconds = 60;

/// One end of a TCP connection, for saying what no HTTP or mail library would.
class Socket {
public:
    // Owns the descriptor, whether newly made or handed over by Accept. The receive timeout makes
    // a silent peer look to Read like one that hung up.
    explicit Socket(int descriptor = socket(AF_INET, SOCK_STREAM, 0)) : descriptor(descriptor) {
        const timeval patience{kPatienceSeconds, 0};
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~Socket() { close(descriptor); }
    // A copy would close the same descriptor twice. As there is no move either, vectors of sockets
    // are made at their final size, and Accept relies on its result being built in place.
    Socket(const Socket&) = delete;

    /// From `source`, a loopback address, if given.
    void Connect(int port, in_addr_t source = INADDR_ANY) {
        // Port 0 lets the system pick a free one. Addresses are given in host order, so that
        // INADDR_LOOPBACK + 1 means 127.0.0.2.
        const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(source)}};
        ASSERT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ASSERT_EQ(connect(descriptor, Address(), sizeof address), 0);
    }

    /// Returns the port.
    int Listen() {
        // The address still has port 0 when it is bound, so the system chooses, and getsockname
        // then writes the chosen port back into it.
        socklen_t size = sizeof address;
        EXPECT_TRUE(bind(descriptor, Address(), size) == 0 && listen(descriptor, 1) == 0);
        getsockname(descriptor, Address(), &size);
        return ntohs(address.sin_port);
    }

    int Descriptor() const { return descriptor; }
    Socket Accept() const { return Socket(accept(descriptor, nullptr, nullptr)); }
    // Without MSG_NOSIGNAL, writing to a peer that has already hung up would raise SIGPIPE and end
    // the test program.
    void Send(std::string_view text) const { send(descriptor, text.data(), text.size(), MSG_NOSIGNAL); }

    /// Up to and including `end`, or until the peer hangs up.
    std::string Read(std::string_view end = "\r\n") const {
        std::string text;
        // Takes one byte at a time so as not to swallow anything after `end`, which the next Read
        // will want. A hang-up, an error or a timeout ends the loop too, and what came until then
        // is returned.
        for (char next; !text.ends_with(end) && recv(descriptor, &next, 1, 0) == 1;) text += next;
        return text;
    }

private:
    sockaddr* Address() { return reinterpret_cast<sockaddr*>(&address); }

    int descriptor;
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

/// The backend as strangers and its operator meet it.
class BackendProcessTest : public testing::Test {
protected:
    /// The reply's body; null if none came.
    Json Ask(const char* method, const std::string& path, const Json& user = {}, const Json& body = {}) const {
        httplib::Client client("127.0.0.1", backend.port);
        client.set_read_timeout(kPatienceSeconds);
        // A null user has no token, so the request goes out with an empty one.
        client.set_bearer_token_auth(user["token"].Or(""));
        const httplib::Result result = client.send({.method = method, .path = "/api/v1" + path, .body = body.Dump()});
        return result ? Json::Parse(result->body) : Json();
    }

    // The name is part of the installation's key, so different names are different accounts.
    Json Guest(const std::string& name) const {
        const Json login = Json::Object({{"login_type", "guest"}, {"code", "key of installation " + name}});
        return Ask("POST", "/reglog", {}, login)["data"];
    }

    double Coins(const Json& user) const { return std::stod(Ask("GET", "/me", user)["data"]["money"].AsString()); }
    Json Inventory(const Json& user) const {
        return Ask("GET", "/user/inventory?userID=" + user["user_id"].Dump())["data"];
    }

    RunningBackend backend;
};

TEST_F(BackendProcessTest, OneOfManyBuyersWinsAndNothingAcknowledgedIsLostToAKill) {
    backend.Start();
    const Json seller = Guest("seller");
    Json sale = Inventory(seller).At(0);
    sale.Set("price", 12.5);
    Ask("POST", "/market/sell_item", seller, sale);
    const Json offer = Ask("GET", "/market/selling_items_for_current_user", seller)["data"].At(0);

    const std::vector buyers{Guest("a"), Guest("b"), Guest("c"), Guest("d")};
    std::vector<std::future<Json>> bids;
    // The requests overlap, as each runs on its own thread. `buyer` refers to an element of the
    // vector, which outlives the bids, and the results are kept in the same order as the buyers.
    for (const Json& buyer : buyers)
        bids.push_back(std::async(std::launch::async, [&] { return Ask("POST", "/market/buy_item", buyer, offer); }));
    std::vector<bool> won;
    for (auto& bid : bids) won.push_back(bid.get().Has("data"));
    EXPECT_EQ(std::ranges::count(won, true), 1);

    // The kill falls into a stream of payments.
    std::atomic<int> acknowledged = 0;
    std::jthread payer([&] {
        Json payment =
            Json::Object({{"user_id", seller["user_id"]}, {"product_id", "com.orvellstudio.gritvolley.coins100"}});
        // The count serves as the purchase token. It goes up only after an answer with data, so
        // each new payment has a new token, and the loop ends with the first request that the
        // killed backend fails to answer.
        do payment.Set("purchase_token", std::to_string(acknowledged));
        while (Ask("POST", "/payment/google", seller, payment).Has("data") && ++acknowledged);
    });
    EXPECT_TRUE(Eventually([&] { return acknowledged >= 5; }));
    backend.process->Finish(SIGKILL);
    // Joined before the count is used, so that it no longer changes.
    payer.join();

    backend.Start();
    // The seller has 50 plus 10 from the sale after tax, so 60 remain once the acknowledged
    // payments are taken off. It is 160 if the last payment was stored but the kill came before
    // its answer.
    EXPECT_THAT(Coins(seller) - 100 * acknowledged, testing::AnyOf(60, 160)) << "one more may have been under way";
    for (std::size_t i = 0; i < buyers.size(); ++i) {
        // The winner paid 12.50 and has a fourth item beside the three of a new guest; the others
        // have lost nothing.
        EXPECT_EQ(Coins(buyers[i]), won[i] ? 37.5 : 50);
        EXPECT_EQ(Inventory(buyers[i]).Items().size(), won[i] ? 4u : 3u);
    }
}

TEST_F(BackendProcessTest, HostileRequestsGetAClearRefusalAndHoldNobodyUp) {
    backend.Start();
    // These stay connected without a word until the test ends, so the requests below are served in
    // spite of them.
    std::array<Socket, 8> silent;
    for (Socket& socket : silent) socket.Connect(backend.port);

    const std::string huge(2 << 20, 'x');
    // Builds a request whose declared length fits its body. Extra headers must bring their own
    // line ends.
    const auto with = [](std::string_view line, std::string_view body, std::string_view headers = {}) {
        return fmt::format("{} HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}", line, headers, body.size(), body);
    };
    // Only the headers of a body over the limit: it is refused without being waited for, or asked for.
    const std::string hugeDeclared = fmt::format("POST /api/v1/reglog HTTP/1.1\r\nContent-Length: {}\r\n", huge.size());
    // These two never end, so only a limit makes the backend answer.
    const std::string endlessChunk = " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n7fffffff\r\n" + huge;
    // There is no blank line, so the headers never come to an end.
    const std::string endlessHeader = "GET /api/v1/me HTTP/1.1\r\nAuthorization: " + huge;
    // Each request comes with the status and a part of the error text it must get. The unfinished
    // chunk announces 7fffffff bytes in hexadecimal, 2,147,483,647, of which only 2 MiB are sent.
    const std::tuple<std::string, int, const char*> cases[] = {
        {with("POST /api/v1/reglog", "{\"email\": "), 400, "the body: "},
        {with("POST /api/v1/reglog", std::string(100'000, '[')), 400, "nested too deeply"},
        {with("POST /api/v1/reglog", huge), 413, "too large"},
        {hugeDeclared + "\r\n", 413, "too large"},
        {hugeDeclared + "Expect: 100-continue\r\n\r\n", 413, "too large"},
        {with("POST /api/v1/reglog", "x", "Content-Encoding: gzip\r\n"), 400, "the body: "},
        {"POST /api/v1/reglog" + endlessChunk, 400, "too large"},
        {"PATCH /api/v1/reglog" + endlessChunk, 400, "too large"},
        {endlessHeader, 400, "too large"},
        {"POST /api/v1/activate_reward HTTP/1.1\r\n\r\n", 401, "the login is not valid"},
        {with("GET /api/v1/me", "", "Authorization: Bearer x\r\nRange: bytes=0-1,999-\r\n"), 401, "login is not valid"},
        {with("PUT /api/v1/game_server/update_status", R"({"secret_key": "x"})"), 401, "the server key is not valid"},
        {with("GET /api/v1/../../server.key", ""), 404, "no such route"},
        {"\x16\x03\x01 not HTTP\r\n\r\n", 400, "malformed"},
    };
    for (const auto& [request, status, error] : cases) {
        // Cut short, as some of the requests are megabytes long.
        SCOPED_TRACE(request.substr(0, 80));
        Socket socket;
        socket.Connect(backend.port);
        socket.Send(request);
        // The first Read stops at the blank line after the headers, so the next one begins with
        // the body.
        EXPECT_THAT(socket.Read("\r\n\r\n"), testing::StartsWith(fmt::format("HTTP/1.1 {}", status)));
        EXPECT_THAT(socket.Read(), testing::AllOf(testing::StartsWith("{\"error\":"), HasSubstr(error)));
    }
    // After all that, an ordinary guest can still sign up and has the usual coins.
    EXPECT_EQ(Coins(Guest("a")), 50);
}

TEST_F(BackendProcessTest, OnePeerCannotHoldEveryThreadYetABurstOfItsRequestsIsServed) {
    backend.Start();
    std::vector<std::future<Json>> burst;
    for (int i = 0; i < 40; ++i)
        burst.push_back(std::async(std::launch::async, [&] { return Ask("GET", "/country"); }));
    for (auto& reply : burst) EXPECT_TRUE(reply.get().Has("data"));

    // Many more silent connections than the backend has threads, all from one address. Not the burst's, whose
    // connections may still hold places of theirs for a moment.
    const in_addr_t flooder = INADDR_LOOPBACK + 1;
    const in_addr_t bystander = INADDR_LOOPBACK + 2;
    std::vector<Socket> silent(80);
    for (Socket& socket : silent) socket.Connect(backend.port, flooder);
    Socket other;
    other.Connect(backend.port, bystander);
    other.Send("GET /api/v1/country HTTP/1.1\r\n\r\n");
    shutdown(other.Descriptor(), SHUT_WR);  // Else the backend would wait for the hang-up after its answer.
    EXPECT_THAT(other.Read(), testing::StartsWith("HTTP/1.1 200"));
    // It was answered before the backend gave up on any silent one.
    const auto readable = [](const std::vector<Socket>& sockets) {
        std::vector<pollfd> polled;
        for (const Socket& socket : sockets) polled.push_back({.fd = socket.Descriptor(), .events = POLLIN});
        return poll(polled.data(), polled.size(), 0);
    };
    // With a timeout of 0 this only looks. A socket counts as readable when it holds an answer or
    // the peer has closed it, so 0 means that the backend has done neither to any of them.
    EXPECT_EQ(readable(silent), 0);

    // Other addresses take the threads left, so that the flooder's next connections find none before the stop.
    std::vector<Socket> elsewhere(48);
    for (std::size_t i = 0; i < elsewhere.size(); ++i)
        elsewhere[i].Connect(backend.port, bystander + 1 + static_cast<in_addr_t>(i % 3));
    std::vector<Socket> late(8);
    for (Socket& socket : late) socket.Connect(backend.port, flooder);

    // A stop answers the connections under way, and closes those that wait.
    kill(backend.process->Id(), SIGTERM);
    // Waits until the backend no longer accepts connections. A probe that could not be bound
    // proves nothing and does not count.
    EXPECT_TRUE(Eventually([&] {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in to{.sin_family = AF_INET,
                             .sin_port = htons(static_cast<std::uint16_t>(backend.port)),
                             .sin_addr = {htonl(INADDR_LOOPBACK)}};
        // From elsewhere, so as not to take the place of a silent one.
        const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(bystander)}};
        const bool isBound = bind(probe, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0;
        const bool isListening = isBound && connect(probe, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
        close(probe);
        return isBound && !isListening;
    }));
    const auto ask = [](const std::vector<Socket>& sockets) {
        for (const Socket& socket : sockets) {
            socket.Send("GET /api/v1/country HTTP/1.1\r\n\r\n");
            shutdown(socket.Descriptor(), SHUT_WR);
        }
    };
    // Each answered one frees a thread that takes up a late one, whose address then has a place free; yet the late
    // one had not begun when the stop came, so it is closed. Only after that do the other threads come free.
    ask(late);
    ask(silent);
    // A closed connection is readable too, so this waits for all the late ones to be dropped while
    // the other addresses still keep their threads busy.
    EXPECT_TRUE(Eventually([&] { return readable(late) == static_cast<int>(late.size()); }));
    ask(elsewhere);
    EXPECT_EQ(backend.process->Finish(SIGTERM), 0);
    const auto answered = [](const std::vector<Socket>& sockets) {
        return std::ranges::count_if(sockets, [](const Socket& socket) { return !socket.Read().empty(); });
    };
    // Of the flooder's 80 connections, 16 had been taken up and get their answer. The late ones
    // were closed without a byte, so Read returns nothing for them.
    EXPECT_EQ(answered(silent), 16);
    EXPECT_EQ(answered(late), 0);
}

TEST_F(BackendProcessTest, ALoginIsAnsweredWhileASlowMailServerStillHasItsCodeToDeliver) {
    // Held in an optional so that the listening socket can be closed halfway through the test.
    std::optional<Socket> mailServer(std::in_place);
    const std::string url = fmt::format("smtp://127.0.0.1:{}", mailServer->Listen());
    backend.Start(Json::Object({{"mail", Json::Object({{"url", url}, {"from", "game@example.org"}})}}));
    Json login = Json::Object({{"email", "ann@example.org"}});
    // The answer has to arrive before the mail server has even accepted the connection, which so
    // far only waits in its queue.
    EXPECT_TRUE(Ask("POST", "/reglog", {}, login).Has("data"));
    {
        const Socket session = mailServer->Accept();
        std::string heard;
        // Plays the server's side of SMTP: each reply draws out the client's next line, so the
        // four lines heard are the greeting, the sender, the recipient and DATA.
        for (const char* line : {"220 ready\r\n", "250 hello\r\n", "250 sender\r\n", "250 recipient\r\n"})
            session.Send(line), heard += session.Read();
        EXPECT_THAT(heard, HasSubstr("MAIL FROM:<game@example.org>\r\nRCPT TO:<ann@example.org>\r\nDATA"));
        session.Send("354 go on\r\n");
        const std::string mail = session.Read("\r\n.\r\n");
        // Answers the mail and the goodbye in one go, so nothing more has to be read.
        session.Send("250 taken\r\n221 bye\r\n");
        EXPECT_THAT(mail, testing::AllOf(HasSubstr("\r\nDate: "), HasSubstr("\r\nMessage-ID: <")));
        login.Set("code", RunningBackend::CodeIn(mail));
    }
    EXPECT_EQ(Coins(Ask("POST", "/reglog", {}, login)["data"]), 50);

    // Nobody listens on the port now, so the next delivery fails. The failure must be reported,
    // and the mail must not turn up in an outbox folder either.
    mailServer.reset();
    Ask("POST", "/reglog", {}, Json::Object({{"email", "ben@example.org"}}));
    backend.process->AwaitOutput("cannot send mail");
    EXPECT_FALSE(Files::Exists(backend.data / "outbox"));
}

TEST_F(BackendProcessTest, WithACertificateItSpeaksOnlyHttps) {
    const SelfSigned tls;
    backend.Start(Json::Object({{"tlsCertificate", tls.certificateFile}, {"tlsKey", tls.keyFile}}));
    // Plain HTTP gets no usable reply from the TLS port, and Ask returns null for that.
    EXPECT_TRUE(Ask("GET", "/country").IsNull());

    httplib::SSLClient client("127.0.0.1", backend.port);
    client.set_ca_cert_path(tls.certificateFile);
    client.set_read_timeout(kPatienceSeconds);
    // The 100,002 bytes do not fit into one TLS record, which holds at most 16,384. The object
    // comes last, so the complaint about the missing address shows that the whole body was read.
    const auto reply = client.Post("/api/v1/reglog", std::string(100'000, ' ') + "{}", "application/json");
    ASSERT_TRUE(reply) << to_string(reply.error());
    EXPECT_THAT(reply->body, HasSubstr("not an e-mail address"));
}

TEST_F(BackendProcessTest, AnOperatorsLauncherIsToldWhatToHostAndToStopEvenByAKilledBackend) {
    // Prints the argument and two variables, then waits for up to 90 seconds. The sleeps are short
    // because a shell runs its trap only after the current command has ended.
    const char* script =
        R"(trap 'echo stopped; exit' TERM; echo "$0 $GAME_MODE $GAME_WARMUP_TIME"; for i in $(seq 900); do sleep 0.1; done)";
    // The argument would run as a command if a shell expanded it, so it must come out letter by
    // letter. The settings may add the warm-up time, but their GAME_MODE gives way to the mode
    // that was asked for.
    const Json launcher =
        Json::Object({{"command", Json::Array({"/bin/sh", "-c", script, "$(one; argument)"})},
                      {"environment", Json::Object({{"GAME_WARMUP_TIME", "7"}, {"GAME_MODE", "other"}})}});
    const std::string log = backend.data / "servers/match-1/server.log";
    // The second round kills the backend outright, leaving it no chance to stop its server, and
    // yet the server must be told. The log is compared as a whole, so that round passes only once
    // the log has been started afresh.
    for (const int signal : {SIGTERM, SIGKILL}) {
        backend.Start(Json::Object({{"launcher", launcher}}));
        const auto says = [&](const char* text) {
            return Eventually([&] { return Files::Exists(log) && Files::ReadText(log) == text; });
        };
        EXPECT_EQ(Ask("POST", "/get_server_details", Guest("a"), Json::Object({{"gamemode", "tdm"}}))["status"],
                  "init");
        EXPECT_TRUE(says("$(one; argument) tdm 7\n"));
        EXPECT_EQ(backend.process->Finish(signal), signal == SIGTERM ? 0 : -1);
        EXPECT_TRUE(says("$(one; argument) tdm 7\nstopped\n"));
    }
}

TEST_F(BackendProcessTest, AStartThatCannotWorkSaysWhy) {
    // Runs only to occupy the port that the first case then asks for.
    backend.Start();
    const std::pair<std::string, const char*> cases[] = {
        {fmt::format(R"({{"port": {}}})", backend.port), "cannot listen"},
        {R"({"prot": 1})", "prot"},
        {R"({"port": 0, "tlsKey": "key.pem"})", "certificate"},
        {R"({"launcher": {"hostAddress": "example.org"}})", "IPv4"},
    };
    // Each program must end by itself with code 1 and name the setting or the reason in its
    // output.
    for (const auto& [settings, says] : cases) {
        Files::Write(backend.data / "other.json", settings);
        Program program("torvane-backend", {}, {"--config", backend.data / "other.json"});
        EXPECT_EQ(program.Finish(), 1) << says;
        EXPECT_THAT(program.Output(), HasSubstr(says));
    }
}

}  // namespace
}  // namespace Torvane::Testing
