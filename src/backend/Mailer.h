#pragma once

#include "backend/Config.h"

namespace Torvane::Backend {

struct Mail {
    std::string to;  ///< Has passed IsMailAddress.
    std::string subject;
    std::string text;
};

/// Whether the text is an address, and safe in a mail's header and as a file's name.
bool IsMailAddress(std::string_view text);

/// Sends by SMTP if that is configured, else writes "outbox/<address>.txt" in the data folder. It blocks, and throws an
/// Error on failure.
void SendMail(const Config& config, const Mail& mail);

}  // namespace Torvane::Backend
