#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Operation.h"

namespace Torvane::Engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeout = 30;                  ///< Real seconds for the whole exchange.
    std::size_t maxReplyBytes = 4 << 20;  ///< A longer reply fails the transfer.
};

/// One exchange. It has succeeded when an answer came and its status is below 400. Letting go of it cancels it, so a
/// request dies with the routine that awaits it.
class HttpTransfer final : public Operation {
public:
    /// Finishes it with an answer.
    void Answer(int answerStatus, std::string answerBody);

    int status = 0;  ///< 0 when no answer came.
    std::string body;
};

/// Sends requests without blocking; they finish at the start of a later frame. Certificates are checked and redirects
/// are not followed. A test may provide a client of its own.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    static HttpClient& Current();

    /// A header with a control character fails the transfer before anything is sent.
    virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request) = 0;
};

/// Percent-encodes all but letters, digits and "-._~".
std::string EncodeUrlComponent(std::string_view text);
/// Empty for what is no URL.
std::string HostOfUrl(const std::string& url);

}  // namespace Torvane::Engine
