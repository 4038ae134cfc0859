/*
 * Sends HTTP requests through one curl multi handle that is driven a step per frame, so no call
 * waits for the network. Send queues an exchange, and BeginFrame lets curl work, marks the
 * exchanges that curl has finished, then has each report progress or its result to the caller's
 * transfer. An exchange holds that transfer only weakly: once the caller lets go, the next report
 * ends the exchange and takes its handle out of curl.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <list>

#include "engine/net/Resolver.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {
namespace {

constexpr int kFirstErrorStatus = 400;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

// Takes the bytes as unsigned, so UTF-8 bytes from 0x80 up pass; a tab counts as a control
// character. A line break let through would start a header of its own.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

/// Why the request must not be sent; empty if it may.
std::string Objection(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (HasControlCharacter(name) || HasControlCharacter(value)) return "a header holds a control character";
    }
    if (HasControlCharacter(request.url)) return "the address holds a control character";
    return IsReservedInvalid(HostOfUrl(request.url)) ? "Couldn't resolve host name" : "";
}

/// A request while curl works on it.
class Exchange {
public:
    // Member order matters here: `failure` is declared after `request`, so Objection reads the
    // request once it has been moved in. A refused request never reaches curl, and the next Report
    // passes the refusal on.
    Exchange(CURLM* multi, HttpRequest sent, std::weak_ptr<HttpTransfer> transfer)
        : transfer(std::move(transfer)), multi(multi), request(std::move(sent)), failure(Objection(request)) {
        done = !failure.empty();
        if (done) return;
        Configure();
        curl_multi_add_handle(multi, easy.get());
    }
    ~Exchange() { curl_multi_remove_handle(multi, easy.get()); }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void End(CURLcode result) {
        done = true;
        if (result != CURLE_OK)
            failure = result == CURLE_WRITE_ERROR ? "the reply is too large" : curl_easy_strerror(result);
    }

    /// Passes progress or the result on. Returns whether the exchange is over.
    bool Report() {
        const std::shared_ptr<HttpTransfer> waiting = transfer.lock();
        if (!waiting) return true;
        if (!done) {
            curl_off_t total = 0;
            curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            if (total > 0) waiting->SetProgress(static_cast<float>(reply.size()) / static_cast<float>(total));
        } else if (failure.empty()) {
            long status = 0;
            curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
            waiting->Answer(static_cast<int>(status), std::move(reply));
        } else {
            waiting->Finish(failure);
        }
        return done;
    }

private:
    void Configure() {
        CURL* handle = easy.get();
        for (const auto& [name, value] : request.headers) AddHeader(fmt::format("{}: {}", name, value));
        // A name with no value stops curl adding an Expect header of its own, which could hold
        // back a larger body until the server answers.
        AddHeader("Expect:");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // For curl 0 means no limit, so 0.0004 seconds, cut to 0 milliseconds, becomes 1.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeout * 1000)));
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // curl keeps this address, for BeginFrame and Receive to find the exchange by, so an
        // exchange must not move.
        curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
        const std::string host = HostOfUrl(request.url);
        if (host == "localhost" || host == "127.0.0.1") curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
        if (request.method == "GET") return;
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // curl does not copy the body, so it stays in `request`; the size set before it lets a
        // body hold zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    void AddHeader(const std::string& line) { headers.reset(curl_slist_append(headers.release(), line.c_str())); }

    static std::size_t Receive(char* data, std::size_t, std::size_t size, Exchange* self) {
        if (self->reply.size() + size > self->request.maxReplyBytes) return 0;
        self->reply.append(data, size);
        return size;
    }

    std::weak_ptr<HttpTransfer> transfer;
    CURLM* multi;
    HttpRequest request;
    // Declared before `easy`, so it is destroyed after the handle that points to it.
    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    std::string reply;
    std::string failure;
    bool done = false;
};

class CurlClient final : public HttpClient, public System {
public:
    std::shared_ptr<HttpTransfer> Send(HttpRequest request) override {
        auto transfer = std::make_shared<HttpTransfer>();
        exchanges.emplace_back(multi.get(), std::move(request), transfer);
        return transfer;
    }

    void BeginFrame() override {
        if (exchanges.empty()) return;
        int count = 0;
        curl_multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
            Exchange* exchange = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
            exchange->End(message->data.result);
        }
        for (auto at = exchanges.begin(); at != exchanges.end();)
            at = at->Report() ? exchanges.erase(at) : std::next(at);
    }

private:
    Owned<CURLM, curl_multi_cleanup> multi{curl_multi_init()};
    // A list, as its elements stay where they are when others come and go. Declared after `multi`,
    // so that the exchanges leave it before it is cleaned up.
    std::list<Exchange> exchanges;
};

}  // namespace

// The body is in place before Finish, so the text of a 404 can still be read beside the error
// "HTTP status 404"; a 399 finishes without an error.
void HttpTransfer::Answer(int answerStatus, std::string answerBody) {
    status = answerStatus;
    body = std::move(answerBody);
    Finish(status < kFirstErrorStatus ? "" : fmt::format("HTTP status {}", status));
}

HttpClient& HttpClient::Current() {
    Runtime& runtime = Runtime::Current();
    HttpClient* client = runtime.FindService<HttpClient>();
    return client ? *client : runtime.Provide<HttpClient>(std::make_shared<CurlClient>());
}

std::string EncodeUrlComponent(std::string_view text) {
    const Owned<char, curl_free> escaped(
        curl_easy_escape(nullptr, std::string(text).c_str(), static_cast<int>(text.size())));
    return escaped ? escaped.get() : "";
}

std::string HostOfUrl(const std::string& url) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
    // Frees curl's string on return, after the result has been copied from it.
    const Owned<char, curl_free> owned(host);
    return host ? host : "";
}

}  // namespace Torvane::Engine
