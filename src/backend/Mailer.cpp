#include "backend/Mailer.h"

#include <curl/curl.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"

namespace Torvane::Backend {

using namespace Engine;

namespace {

constexpr std::size_t kLongestAddress = 200;
constexpr long kSendSeconds = 20;

std::size_t ReadMessage(char* buffer, std::size_t, std::size_t room, std::string_view* unsent) {
    const std::size_t count = unsent->copy(buffer, room);
    unsent->remove_prefix(count);
    return count;
}

void SendBySmtp(const MailConfig& config, const std::string& to, std::string_view message) {
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(curl_slist_append(nullptr, to.c_str()),
                                                                        &curl_slist_free_all);
    const std::unique_ptr<CURL, void (*)(CURL*)> owned(curl_easy_init(), &curl_easy_cleanup);
    CURL* curl = owned.get();
    curl_easy_setopt(curl, CURLOPT_URL, config.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A password never travels in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(config.user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!config.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, config.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, config.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, config.from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSendSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (const CURLcode result = curl_easy_perform(curl)) Fail("cannot send mail: {}", curl_easy_strerror(result));
}

}  // namespace

bool IsMailAddress(std::string_view text) {
    const auto allowed = [](unsigned char c) {
        return std::isalnum(c) || std::string_view("@._+-%'").find(c) != std::string_view::npos;
    };
    const std::vector<std::string> halves = Strings::Split(text, '@');
    return text.size() <= kLongestAddress && std::ranges::all_of(text, allowed) && halves.size() == 2 &&
           !halves[0].empty() && Strings::Contains(halves[1], ".");
}

void SendMail(const Config& config, const Mail& mail) {
    const std::string message = fmt::format("From: {}\r\nTo: {}\r\nSubject: {}\r\n\r\n{}\r\n", config.mail.from,
                                            mail.to, mail.subject, mail.text);
    if (!config.mail.url.empty()) return SendBySmtp(config.mail, mail.to, message);

    const std::string outbox = config.dataFolder + "/outbox";
    Files::MakeFolders(outbox);
    std::filesystem::permissions(outbox, std::filesystem::perms::owner_all);
    Files::Write(fmt::format("{}/{}.txt", outbox, mail.to), message, Files::Access::OwnerOnly);
}

}  // namespace Torvane::Backend
