/*
 * Counts frames and, about once a second, rewrites the panel's labels with frame rate, ping,
 * server tick rate, traffic and identity. The tick rate is read from UIInGame, so that component
 * must exist while a match endpoint does.
 */
#include "game/ui/hud/NetworkPanel.h"

#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/network/endpoint/ClientProxy.h"
#include "game/online/User.h"
#include "game/ui/MatchConnection.h"
#include "game/ui/Widgets.h"
#include "game/ui/hud/UIInGame.h"

namespace Torvane {
namespace {

constexpr double kRefreshSeconds = 1;
constexpr int kLowTickRate = 50;

}  // namespace

std::string NetworkPanel::FormatTraffic(int bytesPerSecond) {
    constexpr int kKilobyte = 1000;
    // The division drops the remainder, so 2999 is shown as 2(KB/s).
    return bytesPerSecond > kKilobyte ? fmt::format("{}(KB/s)", bytesPerSecond / kKilobyte)
                                      : fmt::format("{}(B/s)", bytesPerSecond);
}

void NetworkPanel::Update() {
    ++frames;
    const double elapsed = Time::Real() - lastRefresh;
    if (elapsed < kRefreshSeconds) return;
    // Dividing by the time that really passed corrects for a late refresh: 61 frames in 1.02
    // seconds give 60.
    if (ClientProxy* endpoint = MatchEndpoint()) Refresh(*endpoint, static_cast<int>(std::lround(frames / elapsed)));
    // The count starts anew even without an endpoint, so the first rate shown after connecting
    // covers one interval and not the whole wait.
    lastRefresh = Time::Real();
    frames = 0;
}

void NetworkPanel::Refresh(ClientProxy& endpoint, int framesPerSecond) {
    const GameObject& panel = GetGameObject();
    const GameManager& game = *GameManager::GetInstance();
    const int ping = endpoint.GetPing();
    const int tickRate = UIInGame::GetInstance()->serverTPS;
    Bind<Engine::Text>(panel, "Text FPS")
        ->SetText("FPS: " + RedIf(framesPerSecond <= Constraints::LOW_FPS, framesPerSecond));
    // Ping turns red above its limit, while the two rates turn red at theirs or below.
    Bind<Engine::Text>(panel, "Text Ping")->SetText("PING: " + RedIf(ping > Constraints::HIGH_PING, ping));
    Bind<Engine::Text>(panel, "Text TPS")->SetText("TPS: " + RedIf(tickRate <= kLowTickRate, tickRate));
    SetLabel(panel, "Text Download", FormatTraffic(endpoint.GetTotalBytesReceived()));
    SetLabel(panel, "Text Upload", FormatTraffic(endpoint.GetTotalBytesSent()));
    SetLabel(panel, "Text Version", fmt::format("V{}", Constraints::GAME_VERSION));
    SetLabel(panel, "Text Server", game.hostInfo.region);
    SetLabel(panel, "Text Player", "ID:" + (game.localUser ? std::to_string(game.localUser->user_id) : "error"));
}

}  // namespace Torvane
