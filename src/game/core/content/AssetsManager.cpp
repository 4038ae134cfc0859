/*
 * Caches templates and loaded assets by path, and drives the download of the packs in
 * dependencies. A request runs from RequestMissingPacks through CalculateTotalDownloadSize, which
 * may ask the user, to DownloadAssets, which starts a DownloadPack routine for each pack that is
 * not already in flight. The routines share the downloading set and the pack entries, from which
 * CheckAssets works out the progress on the overlay. The overlay is hidden once all packs are in
 * place or no download is left running.
 */
#include "game/core/content/AssetsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Localisation.h"
#include "engine/net/PackDownloader.h"
#include "engine/scene/Scene.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/ui/NotificationHandler.h"

#include <algorithm>

namespace Torvane {
namespace {

// Rounds in whole hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
float RoundToHundredths(double value) { return static_cast<float>(std::nearbyint(value * 100) / 100); }

float ToMegabytes(std::uint64_t bytes) { return RoundToHundredths(static_cast<double>(bytes) / 1e6); }

void HideOverlay() { AsyncSceneLoading::GetInstance()->SetAssetsDownloadProgress(AsyncSceneLoading::kHideOverlay, ""); }

// Keeps an unknown size apart from 0. The total counts both as 0, but DownloadPack takes 0 to mean
// that the pack is already there and must not do so for a failed query.
std::optional<std::uint64_t> DownloadSizeOf(const Dependencie& pack) {
    const auto size = Engine::PackDownloader::GetDownloadSize(pack.key);
    if (!size) Log::Error("Failed to get download size for asset {}", pack.key);
    return size;
}

}  // namespace

void AssetsManager::Describe(Fields<AssetsManager>& fields) {
    fields("dependencies", &AssetsManager::dependencies);
    fields("clipHitmarker", &AssetsManager::clipHitmarker);
}

Ref<AssetsManager> AssetsManager::GetInstance() { return Engine::Singleton<AssetsManager>(); }

void AssetsManager::Awake() { Engine::ClaimLastingSingleton(*this); }

// Only hits are cached, so a path that was not found is looked up and logged again on the next
// call.
Asset<Template> AssetsManager::GetObjectPoolItem(std::string_view resourcePath) {
    if (const auto pooled = objectPool.find(resourcePath); pooled != objectPool.end()) return pooled->second;
    const auto found = Asset<Template>::Find(resourcePath);
    if (found)
        objectPool.emplace(resourcePath, found);
    else
        Log::Error("failed to get persistent resource at {}", resourcePath);
    return found;
}

bool AssetsManager::RemoveObjectPoolItem(std::string_view resourcePath) {
    // Unlike find, erasing by key takes no string_view before C++23, hence the temporary string.
    return objectPool.erase(std::string(resourcePath)) > 0;
}

void AssetsManager::ClearObjectPool() { objectPool.clear(); }

void AssetsManager::RemoveAddressable(const std::string& resourcePath) { addressablePool.erase(resourcePath); }

void AssetsManager::ClearAddressablePool() {
    Log::Info("Count of released assets {}", addressablePool.size());
    addressablePool.clear();
}

// The pools are emptied first because their handles keep assets in use, and ReleaseUnused would
// pass over those.
void AssetsManager::OnSceneChanged() {
    ClearObjectPool();
    ClearAddressablePool();
    Engine::ContentLibrary::Current().ReleaseUnused();
}

void AssetsManager::RequestMissingPacks() {
    // The action waits for the user's answer and can run long after this call, so it must not rely
    // on this object still being there.
    CalculateTotalDownloadSize(dependencies, Engine::WhileAlive(*this, [this] { DownloadAssets(); }));
}

void AssetsManager::CalculateTotalDownloadSize(const std::vector<Dependencie>& packs, std::function<void()> action) {
    CheckAssets();
    std::uint64_t bytes = 0;
    for (const Dependencie& pack : packs) bytes += DownloadSizeOf(pack).value_or(0);
    const std::string text = fmt::format("Total download size: {} MB", ToMegabytes(bytes));
    Log::Info("{}", text);

    // Tests the rounded figure, so a few kilobytes count as nothing: 4,000 bytes are 0.004 MB,
    // which rounds to 0. No dialog opens and the action is not called; DownloadAssets runs
    // directly and marks packs of size 0 as downloaded.
    if (ToMegabytes(bytes) == 0) {
        DownloadAssets();
        HideOverlay();
        return;
    }
    // The overlay would cover the dialog.
    HideOverlay();
    NotificationHandler::GetInstance()->SpawnConfirm(Engine::Translate("CONFIRMATION_REQUIRED"), text,
                                                     std::move(action), HideOverlay);
}

void AssetsManager::DownloadAssets() {
    // A key in the downloading set already has a routine at work; a second one would fetch the
    // same pack again and write to the same entry.
    for (std::size_t index = 0; index < dependencies.size(); ++index)
        if (!downloading.contains(dependencies[index].key)) StartRoutine(DownloadPack(index));
    // This puts the overlay up while a pack is not downloaded, so the check for running downloads
    // has to follow it. Otherwise the overlay would stay after a failed size query.
    CheckAssets();
    if (downloading.empty()) HideOverlay();
}

Routine AssetsManager::DownloadPack(std::size_t index) {
    // The reference is held across frames, so dependencies must not be resized while a download
    // runs.
    Dependencie& pack = dependencies[index];
    const auto size = DownloadSizeOf(pack);
    if (!size) co_return;
    // Every start asks after every pack; only one that is missing is worth a line.
    if (*size > 0) {
        Log::Info("will download:{}", *size);
    } else {
        Log::Debug("will download:{}", *size);
    }

    if (*size > 0) {
        pack.totalSize = ToMegabytes(*size);
        downloading.insert(pack.key);
        const auto download = Engine::PackDownloader::Download(*this, pack.key);
        while (!download->IsDone()) {
            pack.percentComplete = download->Progress();
            CheckAssets();
            co_await NextFrame();
        }
        // Taken out before the set is tested below, so that the last download to end finds it
        // empty.
        downloading.erase(pack.key);
        if (download->Succeeded())
            Log::Info("Downloaded dependencies for: {}", pack.key);
        else
            Log::Error("Failed to download dependencies for: {} ({})", pack.key, download->GetError());
        pack.isDownloaded = download->Succeeded();
        // After a failure nothing would ever take the overlay down again.
        if (downloading.empty()) HideOverlay();
    } else {
        pack.isDownloaded = true;
    }
    // A failed download falls back to 0, so its partial progress no longer counts in the total.
    pack.percentComplete = pack.isDownloaded ? 1 : 0;
}

void AssetsManager::CleanAssetCache() {
    Engine::ContentLibrary& library = Engine::ContentLibrary::Current();
    for (Dependencie& pack : dependencies) {
        const Engine::PackInfo* info = library.Has(pack.key) ? library.PackOf(pack.key) : nullptr;
        if (!info) continue;
        library.Uninstall(*info);
        // Reset to the bare key only when the uninstall took effect; a pack that is still
        // installed keeps its state.
        if (!library.IsInstalled(*info)) pack = {pack.key};
    }
}

bool AssetsManager::IsAllAssetsDownloaded() const {
    return std::ranges::all_of(dependencies, &Dependencie::isDownloaded);
}

void AssetsManager::CheckAssets() const {
    // An empty list also returns here, since all_of is true for it, so the division below never
    // has a zero count.
    if (IsAllAssetsDownloaded()) return HideOverlay();
    int percents = 0;
    double total = 0;
    double done = 0;
    for (const Dependencie& pack : dependencies) {
        // Packs weigh the same in the percentage whatever their size: of four, one downloaded and
        // one at 0.5 give 150 / 4, shown as 37. The megabytes do go by size, and a pack adds
        // nothing to them until DownloadPack has set its totalSize.
        percents += pack.isDownloaded ? 100 : static_cast<int>(pack.percentComplete * 100);
        total += pack.totalSize;
        done += pack.totalSize * pack.percentComplete;
    }
    AsyncSceneLoading::GetInstance()->SetAssetsDownloadProgress(
        percents / static_cast<int>(dependencies.size()),
        fmt::format("{} - {} / {} MB", Engine::Translate("LOADING_RESOURCES"), RoundToHundredths(done),
                    RoundToHundredths(total)));
}

// The exchange stores the current frame and yields the one before it, so a second call in the same
// frame returns without a sound.
void AssetsManager::PlayHitMarker() {
    // The pellets of one shot hit together; copies of one sound started at once would only add up to a blare.
    if (std::exchange(hitMarkerFrame, Time::FrameCount()) == Time::FrameCount()) return;
    if (!audioSource) audioSource = GetGameObject().AddComponent<Engine::AudioSource>();
    audioSource->spatialBlend = 0;
    audioSource->PlayOneShot(clipHitmarker);
}

}  // namespace Torvane
