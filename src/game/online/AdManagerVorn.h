#pragma once

#include "engine/platform/RewardedAds.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// Keeps a rewarded ad loaded, and claims the reward at the backend when the player has watched one to its end.
class AdManagerVorn final : public Engine::Component {
public:
    static Ref<AdManagerVorn> GetInstance() { return Engine::Singleton<AdManagerVorn>(); }

    void Awake() override { Engine::ClaimLastingSingleton(*this); }
    void Start() override;

    void LoadAd() const;
    void ShowAd() const;

private:
    void ReportEventsOf(Engine::RewardedAds& ads);
    void OnShowComplete(const std::string& placement, Engine::RewardedAds::Completion completion);

    std::string adUnitId;
};

}  // namespace Torvane
