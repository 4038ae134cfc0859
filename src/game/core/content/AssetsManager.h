#pragma once

#include "game/core/Prelude.h"

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

namespace Engine {
struct AudioClip;
class AudioSource;
}  // namespace Engine

/// One scene pack that must be on the device before play.
struct Dependencie {
    static void Describe(Engine::Fields<Dependencie>& fields) { fields("key", &Dependencie::key); }

    std::string key;
    bool isDownloaded = false;
    float percentComplete = 0;  ///< 0..1.
    float totalSize = 0;        ///< Megabytes of 1,000,000 bytes.
};

/// Hands out authored content at run time and sees to the download of the scene packs. Both of its caches are emptied
/// at every scene load; what is still in use stays alive through its handle.
class AssetsManager final : public Engine::Component {
public:
    /// Receives an empty handle when the load failed. It can run in a later frame, so capture `Ref`s, not pointers.
    template <class T>
    using Callback = std::function<void(Asset<T>)>;

    static void Describe(Engine::Fields<AssetsManager>& fields);
    static Ref<AssetsManager> GetInstance();

    void Awake() override;

    /// The built-in template at that path. A missing one is logged and gives an empty handle.
    Asset<Engine::Template> GetObjectPoolItem(std::string_view resourcePath);
    bool RemoveObjectPoolItem(std::string_view resourcePath);
    void ClearObjectPool();

    /// Calls back exactly once: at once when the asset is cached, else in a later frame.
    template <class T>
    void GetAddressable(std::string resourcePath, Callback<T> callback) {
        const auto cached = addressablePool.find(resourcePath);
        if (cached != addressablePool.end() && std::any_cast<Asset<T>>(&cached->second))
            callback(std::any_cast<Asset<T>>(cached->second));
        else
            StartRoutine(LoadAddressable<T>(std::move(resourcePath), std::move(callback)));
    }
    void RemoveAddressable(const std::string& resourcePath);
    void ClearAddressablePool();
    void OnSceneChanged();

    /// Asks the user to confirm what `packs` still need, then runs `action`. With nothing to fetch it asks nothing.
    void CalculateTotalDownloadSize(const std::vector<Dependencie>& packs, std::function<void()> action);
    /// `CalculateTotalDownloadSize` of all packs, followed by `DownloadAssets`.
    void RequestMissingPacks();
    void DownloadAssets();
    /// Deletes the downloaded copy of every pack.
    void CleanAssetCache();
    bool IsAllAssetsDownloaded() const;
    /// Shows the overall progress on the loading overlay.
    void CheckAssets() const;

    void PlayHitMarker();

    std::vector<Dependencie> dependencies = {
        {"Scene Hangar"}, {"Scene Bhop Base"}, {"Scene Bhop Base 2"}, {"Scene BR Island"}};

private:
    template <class T>
    Routine LoadAddressable(std::string key, Callback<T> callback) {
        // Requests of one frame share a load: the first to resume fills the cache for the others.
        co_await NextFrame();
        const auto cached = addressablePool.find(key);
        const auto* known = cached == addressablePool.end() ? nullptr : std::any_cast<Asset<T>>(&cached->second);
        Asset<T> asset;
        Engine::Guarded(*this, [&] {
            const Asset<T> loaded = known ? *known : Asset<T>(key);
            loaded.Get();
            addressablePool.insert_or_assign(key, asset = loaded);
        });
        callback(asset);
    }

    Routine DownloadPack(std::size_t index);

    std::map<std::string, Asset<Engine::Template>, std::less<>> objectPool;
    std::map<std::string, std::any> addressablePool;
    std::set<std::string> downloading;
    Ref<Engine::AudioSource> audioSource;
    Asset<Engine::AudioClip> clipHitmarker;
    std::int64_t hitMarkerFrame = -1;  ///< The frame that last played the hit marker.
};

}  // namespace Torvane
