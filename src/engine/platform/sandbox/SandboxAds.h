#pragma once

#include <set>

#include "engine/platform/RewardedAds.h"
#include "engine/scene/Routine.h"

namespace Torvane::Engine {

/// Stands in for an ad network where there is none: it runs a countdown on "UI/Sandbox/Ad", which says what it is.
class SandboxAds final : public RewardedAds {
public:
    static constexpr double kAdSeconds = 5;

    void Initialize(std::string_view, bool) override {}
    void Load(const std::string& placement) override;
    void Show(const std::string& placement, std::string_view playerId) override;

private:
    Routine Play(std::string placement);

    std::set<std::string> ready;
};

}  // namespace Torvane::Engine
