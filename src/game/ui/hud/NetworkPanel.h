#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

class ClientProxy;

/// The corner of the HUD that shows, once a second, how well the game and its connection run.
class NetworkPanel final : public Engine::Component {
public:
    /// "1000(B/s)", then "2(KB/s)".
    static std::string FormatTraffic(int bytesPerSecond);

    void Start() override { lastRefresh = Time::Real(); }
    void Update() override;

private:
    void Refresh(ClientProxy& endpoint, int framesPerSecond);

    double lastRefresh = 0;  ///< Real time.
    int frames = 0;          ///< Since then.
};

}  // namespace Torvane
