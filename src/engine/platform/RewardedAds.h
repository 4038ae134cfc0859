#pragma once

#include "engine/platform/OnlineServices.h"

namespace Torvane::Engine {

/// An ad network whose videos earn the player something. A request is answered through the events.
class RewardedAds : public Object {
public:
    enum class Completion { Completed, Skipped, Unknown };

    /// The sandbox, unless a port has provided its own through `Runtime::Provide`.
    static RewardedAds& Current();

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    /// May be called before the initialisation has finished.
    virtual void Load(const std::string& placement) = 0;
    /// Uses the loaded ad up, however it ends.
    virtual void Show(const std::string& placement, std::string_view playerId) = 0;

    Event<const ServiceFailure&> initializationFailed;
    // The first argument of these is the placement.
    Event<const std::string&> loaded;
    Event<const std::string&, const ServiceFailure&> loadFailed;
    Event<const std::string&, const ServiceFailure&> showFailed;
    Event<const std::string&, Completion> showCompleted;
};

}  // namespace Torvane::Engine
