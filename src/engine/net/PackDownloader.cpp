/*
 * Fetches the pack of a key over HTTP and hands its bytes to the content library. The caller gets
 * an operation at once, while a routine bound to the owner looks at the transfer once a frame,
 * copies its progress and finishes the operation with an error text, empty on success.
 */
#include "engine/net/PackDownloader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Routine.h"

namespace Torvane::Engine::PackDownloader {
namespace {

constexpr double kTimeout = 1800;  ///< Seconds; a large pack on a slow line.

Routine Fetch(PackInfo pack, std::shared_ptr<Operation> download) {
    HttpRequest request;
    request.url = ContentLibrary::Current().UrlOf(pack);
    request.timeout = kTimeout;
    // The manifest's size also caps the reply.
    request.maxReplyBytes = pack.size;
    if (request.url.empty()) co_return download->Finish("the manifest names no place to download from");

    const auto transfer = HttpClient::Current().Send(std::move(request));
    while (!transfer->IsDone()) {
        download->SetProgress(transfer->Progress());
        co_await NextFrame();
    }
    std::string error = transfer->GetError();
    // A refusal by the library arrives as an exception; it becomes the error text, so that the
    // operation still finishes.
    try {
        if (error.empty()) ContentLibrary::Current().Install(pack, AsBytes(transfer->body));
    } catch (const std::exception& refusal) {
        error = refusal.what();
    }
    download->Finish(error);
}

}  // namespace

std::optional<std::uint64_t> GetDownloadSize(std::string_view key) {
    const ContentLibrary& library = ContentLibrary::Current();
    if (!library.Has(key)) return std::nullopt;
    const PackInfo* pack = library.PackOf(key);
    // A known key without a pack counts as 0, like one whose pack is installed.
    return pack && !library.IsInstalled(*pack) ? pack->size : 0;
}

std::shared_ptr<const Operation> Download(const Object& owner, std::string_view key) {
    auto download = std::make_shared<Operation>();
    const auto size = GetDownloadSize(key);
    if (size.value_or(0) > 0)
        StartRoutine(owner, Fetch(*ContentLibrary::Current().PackOf(key), download));
    else
        download->Finish(size ? "" : "the content has no such key");
    return download;
}

}  // namespace Torvane::Engine::PackDownloader
