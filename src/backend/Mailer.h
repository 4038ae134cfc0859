#pragma once

#include <future>
#include <list>
#include <mutex>

#include "backend/Config.h"

namespace Torvane::Backend {

struct Mail {
    std::string to;  ///< Has passed IsMailAddress.
    std::string subject;
    std::string text;
};

/// Whether the text is an address, and safe in a mail's header and as a file's name.
bool IsMailAddress(std::string_view text);

/// Sends by SMTP if that is configured, else writes "outbox/<address>.txt" in the data folder. For any thread.
class Mailer {
public:
    explicit Mailer(const Config& config) : config(config) {}

    /// False, and logged, if it has failed. A client does not wait as long as a mail server may take, so after a few
    /// seconds this returns true and the delivery goes on in the background.
    bool Send(Mail mail);

private:
    const Config& config;
    std::mutex mutex;
    std::list<std::shared_future<bool>> underWay;  ///< Their destruction waits for them.
};

}  // namespace Torvane::Backend
