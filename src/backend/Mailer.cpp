/*
 * Checks mail addresses and delivers mails, by SMTP through libcurl or as files in an outbox
 * folder. Send hands a mail to a thread of its own, where Deliver composes the message, picks the
 * way by whether a mail URL is configured, and turns a std::exception into a logged false. The
 * futures of deliveries under way are kept in a list guarded by the mutex, and its length limits
 * how many may run at once.
 */
#include "backend/Mailer.h"

#include <curl/curl.h>
#include <fmt/chrono.h>

#include <filesystem>

#include "backend/Secrets.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Torvane::Backend {

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t kLongestAddress = 200;
// Longer than kPatience, so a delivery may still fail after Send has returned true; that failure
// then shows only in the log.
constexpr long kSendSeconds = 20;
constexpr auto kPatience = 3s;  ///< A client gives its login request 5 s.
constexpr std::size_t kMostUnderWay = 16;

// Libcurl calls this until it returns 0, which ends the message. With room for 16 bytes, a message
// of 40 goes out as 16, 16 and 8, then 0.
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
    // ReadMessage shortens this function's own view; the bytes belong to the string in Deliver,
    // which outlives the transfer.
    curl_easy_setopt(curl, CURLOPT_READDATA, &message);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSendSeconds);
    // Deliveries run on several threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (const CURLcode result = curl_easy_perform(curl)) Fail("cannot send mail: {}", curl_easy_strerror(result));
}

void PutInOutbox(const std::string& outbox, const std::string& to, std::string_view message) {
    Files::MakeFolders(outbox);
    std::filesystem::permissions(outbox, std::filesystem::perms::owner_all);
    Files::Write(fmt::format("{}/{}.txt", outbox, to), message, Files::Access::OwnerOnly);
}

/// Many receivers turn down a message without a date and an id.
std::string Compose(const std::string& from, const Mail& mail) {
    return fmt::format(
        "From: {}\r\nTo: {}\r\nSubject: {}\r\nDate: {:%a, %d %b %Y %H:%M:%S} +0000\r\nMessage-ID: "
        "<{:.32}@{}>\r\n\r\n{}\r\n",
        from, mail.to, mail.subject, fmt::gmtime(std::time(nullptr)), NewSecret(), from.substr(from.find('@') + 1),
        mail.text);
}

bool Deliver(const Config& config, const Mail& mail) {
    try {
        const std::string message = Compose(config.mail.from, mail);
        if (config.mail.url.empty()) {
            PutInOutbox(config.dataFolder + "/outbox", mail.to, message);
        } else {
            SendBySmtp(config.mail, mail.to, message);
        }
        return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

}  // namespace

// Line breaks and slashes are not among the allowed characters, so an address stays on its header
// line and names a file in the outbox itself. The lambda takes an unsigned char because
// std::isalnum is undefined for negative values.
bool IsMailAddress(std::string_view text) {
    const auto allowed = [](unsigned char c) {
        return std::isalnum(c) || std::string_view("@._+-%'").find(c) != std::string_view::npos;
    };
    const std::vector<std::string> halves = Strings::Split(text, '@');
    return text.size() <= kLongestAddress && std::ranges::all_of(text, allowed) && halves.size() == 2 &&
           !halves[0].empty() && Strings::Contains(halves[1], ".");
}

bool Mailer::Send(Mail mail) {
    std::unique_lock lock(mutex);
    underWay.remove_if([](const auto& delivery) { return delivery.wait_for(0s) == std::future_status::ready; });
    if (underWay.size() >= kMostUnderWay) {
        Log::Error("cannot send mail: the mail server does not keep up");
        return false;
    }
    // The last future of a std::async task waits for the task when destroyed. The copy in the list
    // keeps this one from being the last, or Send would block until the delivery had ended.
    const std::shared_future<bool> delivery =
        std::async(std::launch::async, Deliver, std::cref(config), std::move(mail));
    underWay.push_back(delivery);
    // Other threads can send while this one waits for its own delivery.
    lock.unlock();
    return delivery.wait_for(kPatience) == std::future_status::timeout || delivery.get();
}

}  // namespace Torvane::Backend
