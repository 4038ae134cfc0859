#pragma once

#include "game/core/Prelude.h"

#include <functional>
#include <string>
#include <string_view>

namespace Torvane {

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

inline constexpr std::string_view kInitScene = "Init";
inline constexpr std::string_view kMainMenuScene = "Main Menu";

/// Changes scenes and owns the loading overlay, which also shows the progress of pack downloads.
class AsyncSceneLoading final : public Engine::Component {
public:
    using FailureCallback = std::function<void(const std::string& error)>;

    /// Any percentage from 100 up hides the overlay.
    static constexpr int kHideOverlay = 120;

    static Ref<AsyncSceneLoading> GetInstance();

    void Awake() override;
    void Start() override;

    /// Replaces all scenes with a built-in one. The load runs on this object, so the caller may die with its scene.
    void LoadSceneAsync(std::string_view sceneName);
    /// Loads a map from its pack. The single-player client adds its copy beside the server's; everybody else
    /// replaces all scenes.
    void LoadSceneAddressable(std::string_view sceneName, bool isServer, bool isSinglePlayer,
                              FailureCallback onFailure = {});

    void SetAssetsDownloadProgress(int averagePercent, std::string_view info);
    /// `percentComplete` is 0..1.
    void UpdateUI(float percentComplete);

private:
    Routine LoadBuiltIn(std::string sceneName);
    /// With `clientFollows` the overlay stays up for the client's load, since a server's copy of a map shows nothing.
    Routine LoadMap(std::string sceneName, bool additive, bool clientFollows, FailureCallback onFailure);
    /// Takes the overlay down, or leaves it half full for the client that follows; reports a failure.
    void SceneLoadCompleted(const Engine::Operation& load, bool clientFollows, const FailureCallback& onFailure);
    Routine ShowProgress(std::shared_ptr<const Engine::Operation> load);
    void ShowOverlay(bool visible);
    void SetInfo(std::string_view info);

    Ref<GameObject> loadingBackground;
    Ref<Engine::Text> textLoading;
    Ref<Engine::Text> textInfo;
    Ref<Engine::Slider> sliderLoading;
    int lastProgress = -1;
};

}  // namespace Torvane
