/*
 * Runs scene loads as routines on one lasting object and shows their progress on an overlay. A
 * public call starts LoadBuiltIn or LoadMap, which begins the load, waits in ShowProgress while
 * that polls it once a frame, and then settles the overlay and reports a failure. Pack downloads
 * feed the same bar and texts through SetAssetsDownloadProgress. Start looks the overlay's parts
 * up, and since they can be missing, every use of one checks for null first.
 */
#include "game/core/app/AsyncSceneLoading.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/core/app/Settings.h"

namespace Torvane {
namespace {

template <class Part>
Ref<Part> FindPart(const Transform& overlay, std::string_view name, std::string_view description) {
    const auto child = Utils::FindDeepChild(overlay, name);
    // A missing child and a child without the component end alike, in one warning and a null
    // result.
    const auto part = child ? child->GetGameObject().GetComponent<Part>() : nullptr;
    if (!part) Log::Warning("failed to find {}", description);
    return part;
}

}  // namespace

Ref<AsyncSceneLoading> AsyncSceneLoading::GetInstance() { return Engine::Singleton<AsyncSceneLoading>(); }

void AsyncSceneLoading::Awake() { Engine::ClaimLastingSingleton(*this); }

void AsyncSceneLoading::Start() {
    loadingBackground = GetGameObject().Find("Background");
    // Without a background the other parts are not looked up either, so scenes still load but no
    // progress is shown.
    if (!loadingBackground) return Log::Warning("failed to find background object");
    ShowOverlay(false);
    textLoading = FindPart<Engine::Text>(GetTransform(), "Text Loading", "text loading");
    textInfo = FindPart<Engine::Text>(GetTransform(), "Text Info", "text info");
    sliderLoading = FindPart<Engine::Slider>(GetTransform(), "Loading bar", "slider loading");
}

void AsyncSceneLoading::LoadSceneAsync(std::string_view sceneName) {
    if (sceneName.empty()) return Log::Warning("Scene name is null or empty.");
    // The routine outlives this call, so it gets its own copy of the name; a view could dangle
    // after the first wait.
    StartRoutine(LoadBuiltIn(std::string(sceneName)));
}

void AsyncSceneLoading::LoadSceneAddressable(std::string_view sceneName, bool isServer, bool isSinglePlayer,
                                             FailureCallback onFailure) {
    // In single player the server's load gives additive = false and clientFollows = true, and the
    // client's gives the reverse. Outside single player both are false, whatever isServer says.
    StartRoutine(
        LoadMap(std::string(sceneName), !isServer && isSinglePlayer, isServer && isSinglePlayer, std::move(onFailure)));
}

Routine AsyncSceneLoading::LoadBuiltIn(std::string sceneName) {
    const auto load = Engine::LoadScene(sceneName);
    if (!textInfo) Log::Warning("textInfo is not assigned.");
    SetInfo("Loading scene: " + sceneName);
    co_await ShowProgress(load);
    // It is still up if single player has ended before its client began.
    if (sceneName == kMainMenuScene) ShowOverlay(false);
    if (load->Succeeded())
        Log::Info("Scene loaded successfully.");
    else
        Log::Error("Failed to load scene: {}", load->GetError());
}

Routine AsyncSceneLoading::LoadMap(std::string sceneName, bool additive, bool clientFollows,
                                   FailureCallback onFailure) {
    ShowOverlay(true);
    // An earlier load may have left the bar part full.
    if (sliderLoading) sliderLoading->SetValue(0);
    SetInfo(sceneName);
    // The name may come from a peer. It is only ever a key of the manifest, never part of a path.
    const auto load =
        Engine::LoadScene("Scene " + sceneName, additive ? Engine::LoadMode::Additive : Engine::LoadMode::Single);
    co_await ShowProgress(load);
    SceneLoadCompleted(*load, clientFollows, onFailure);
}

void AsyncSceneLoading::SceneLoadCompleted(const Engine::Operation& load, bool clientFollows,
                                           const FailureCallback& onFailure) {
    if (load.Succeeded() && clientFollows) return UpdateUI(0.5f);  // The client's copy is the other half.
    // A failed load gets here even when a client was to follow, so the overlay does not stay up
    // over an error.
    ShowOverlay(false);
    SetInfo("");
    if (load.Succeeded()) return;
    if (onFailure)
        onFailure(load.GetError());
    else
        Log::Error("Failed to load scene: {}", load.GetError());
}

// Holding the pointer by value keeps the operation alive while the routine is suspended between
// frames.
Routine AsyncSceneLoading::ShowProgress(std::shared_ptr<const Engine::Operation> load) {
    while (!load->IsDone()) {
        if (!Settings::GetInstance().IsServer) UpdateUI(load->Progress());
        co_await NextFrame();
    }
}

void AsyncSceneLoading::SetAssetsDownloadProgress(int averagePercent, std::string_view info) {
    ShowOverlay(averagePercent < 100);
    // From 100 up the overlay is already hidden, so the bar and texts keep their old values. Below
    // that, 45 becomes 0.45 for UpdateUI.
    if (averagePercent >= 100) return;
    UpdateUI(static_cast<float>(averagePercent) / 100);
    SetInfo(info);
}

void AsyncSceneLoading::UpdateUI(float percentComplete) {
    if (sliderLoading) sliderLoading->SetValue(percentComplete);
    // The margin keeps 0.29, which is stored a little low, from reading as 28.
    const auto percent = static_cast<int>(percentComplete * 100 + 1e-3f);
    // Polled every frame, so the text is rebuilt only when the whole percent changes: 0.291 and
    // 0.295 both read 29. The initial lastProgress of -1 lets a first 0 through.
    if (textLoading && percent != std::exchange(lastProgress, percent))
        textLoading->SetText(fmt::format("Loading {}%", percent));
}

void AsyncSceneLoading::ShowOverlay(bool visible) {
    if (loadingBackground) loadingBackground->SetActive(visible);
}

void AsyncSceneLoading::SetInfo(std::string_view info) {
    if (textInfo) textInfo->SetLiteral(std::string(info));
}

}  // namespace Torvane
