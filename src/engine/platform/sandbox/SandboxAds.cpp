/*
 * Plays a timed countdown in place of a video. Loading marks a placement as ready and answers
 * before the call returns; showing uses that mark up and starts a routine, which reports the
 * outcome when the time is over or its screen is gone.
 */
#include "engine/platform/sandbox/SandboxAds.h"

#include "engine/platform/sandbox/SandboxScreen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Torvane::Engine {

RewardedAds& RewardedAds::Current() {
    Runtime& runtime = Runtime::Current();
    RewardedAds* provided = runtime.FindService<RewardedAds>();
    return provided ? *provided : runtime.Service<SandboxAds>();
}

void SandboxAds::Load(const std::string& placement) {
    ready.insert(placement);
    loaded.Invoke(placement);
}

void SandboxAds::Show(const std::string& placement, std::string_view) {
    // Erasing is both the test and the use, so a second Show needs another Load.
    if (ready.erase(placement) == 0) return showFailed.Invoke(placement, {"NOT_READY", "no ad is loaded"});
    StartRoutine(*this, Play(placement));
}

Routine SandboxAds::Play(std::string placement) {
    const Ref<GameObject> screen = OpenSandboxScreen("UI/Sandbox/Ad");
    const auto progress = screen->GetComponentInChildren<Slider>();
    const auto countdown = screen->FindDeep("Text Countdown")->GetComponent<Text>();
    for (const double end = Time::Real() + kAdSeconds; screen && Time::Real() < end;) {
        // With 3.2 of the 5 seconds left, the slider stands at 0.36 and the text reads 4.
        const double left = end - Time::Real();
        progress->SetValue(static_cast<float>(1 - left / kAdSeconds));
        countdown->SetLiteral(std::to_string(std::lround(std::ceil(left))));
        co_await NextFrame();
    }
    // A screen destroyed by someone else before the end counts as skipped.
    const Completion completion = screen ? Completion::Completed : Completion::Skipped;
    Destroy(screen);
    showCompleted.Invoke(placement, completion);
}

}  // namespace Torvane::Engine
