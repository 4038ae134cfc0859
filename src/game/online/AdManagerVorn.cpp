/*
 * Runs the cycle of rewarded ads on a client: Start subscribes to the ad events and loads the
 * first ad, ShowAd shows it for the local user, and OnShowComplete claims the reward and loads the
 * next. On a server Start returns at once, so nothing is subscribed or loaded.
 */
#include "game/online/AdManagerVorn.h"

#include "game/core/BuildSettings.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendCall.h"
#include "game/online/BackendHandler.h"

namespace Torvane {
namespace {

using Engine::RewardedAds;
using Engine::ServiceFailure;

void ReportFailure(std::string_view what, const ServiceFailure& failure) {
    const std::string text = fmt::format("{}: {} - {}", what, failure.reason, failure.message);
    Log::Info("{}", text);
    BackendCall::Toast(text);
}

}  // namespace

void AdManagerVorn::Start() {
    const Settings& settings = Settings::GetInstance();
    if (settings.IsServer) return;
    RewardedAds& ads = RewardedAds::Current();
    // Subscribing comes before Initialize, so that an early failure already finds its handler.
    ReportEventsOf(ads);
    ads.showCompleted.Subscribe(*this, &AdManagerVorn::OnShowComplete);
    ads.Initialize(BuildSettings::kAdGameIdAndroid, settings.IsTestAdvertisement);
    adUnitId = BuildSettings::kAdUnitIdAndroid;
    LoadAd();
}

void AdManagerVorn::ReportEventsOf(RewardedAds& ads) {
    const auto reporter = [](std::string what) {
        // The text is captured by value, because the handler is kept long after this call has
        // returned. It ends in a space since the placement is appended directly.
        return [what](const std::string& placement, const ServiceFailure& failure) {
            ReportFailure(what + placement, failure);
        };
    };
    ads.initializationFailed.Subscribe(*this,
                                       [](const auto& failure) { ReportFailure("Error initialization Ad", failure); });
    ads.loaded.Subscribe(*this, [](const std::string& placement) { Log::Info("Ad Loaded: {}", placement); });
    ads.loadFailed.Subscribe(*this, reporter("Error loading Ad Unit "));
    ads.showFailed.Subscribe(*this, reporter("Error showing Ad Unit "));
}

void AdManagerVorn::LoadAd() const {
    Log::Info("Loading Ad: {}", adUnitId);
    RewardedAds::Current().Load(adUnitId);
}

void AdManagerVorn::ShowAd() const {
    // Without a local user nothing is shown; otherwise the user's id goes along with the ad as
    // text.
    if (const auto& user = GameManager::GetInstance()->localUser)
        RewardedAds::Current().Show(adUnitId, std::to_string(user->user_id));
}

void AdManagerVorn::OnShowComplete(const std::string& placement, RewardedAds::Completion completion) {
    if (placement != adUnitId) return;
    // Only an ad watched to completion earns the reward. The next one is loaded however this one
    // ended, so that ShowAd can be used again.
    if (completion == RewardedAds::Completion::Completed)
        StartRoutine(BackendHandler::GetInstance()->ActivateReward({}));
    LoadAd();
}

}  // namespace Torvane
