/*
 * Wraps one Engine::Runtime and gives a test short ways to its game objects. Several of these can
 * live side by side, so the accessors call Use, directly or by way of Game, before they look
 * anything up through Current() or GetInstance(). Mode, ServerMode and Player are empty when there
 * is nothing to return, while GetWorld and Stats need a match.
 */
#include "support/game/GameProcess.h"

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Startup.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientProxy.h"
#include "game/network/world/World.h"
#include "game/presentation/CameraController.h"

namespace Torvane::Testing {

// `ownDataFolder` must stay declared before `runtime`: its path is read while the runtime is
// built, and it is destroyed after the runtime.
GameProcess::GameProcess(std::shared_ptr<Engine::Clock> clock, std::uint64_t seed, Environment environment,
                         const std::string& dataFolder)
    : runtime({std::move(clock), seed, dataFolder.empty() ? ownDataFolder.Path() : dataFolder}) {
    LaunchOptions& options = LaunchOptions::Current();
    options.singlePlayerPort = 0;
    // The function owns its copy of the variables. A name that is not among them reads as "", the
    // same as one set to nothing.
    options.environment = [environment = std::move(environment)](std::string_view name) {
        const auto found = environment.find(name);
        return found == environment.end() ? "" : found->second;
    };
}

Engine::Runtime& GameProcess::Use() {
    runtime.MakeCurrent();
    return runtime;
}

void GameProcess::Frame() {
    if (!HasExited()) runtime.Frame();
    // Asked again rather than in an else, so that a frame which itself requests the quit has its
    // hooks run in the same call.
    if (HasExited()) runtime.RunQuitHooks();
}

GameManager& GameProcess::Game() {
    Use();
    return *GameManager::GetInstance();
}

Ref<GameModeBase> GameProcess::Mode() {
    // In single player both sides exist, and the client's is preferred.
    const VornNetworkManager* client = Game().GetNetworkHandlerClient();
    return client ? client->GetGameMode() : ServerMode();
}

Ref<GameModeBase> GameProcess::ServerMode() {
    const VornNetworkManager* server = Game().GetNetworkHandlerServer();
    return server ? server->GetGameMode() : nullptr;
}

World& GameProcess::GetWorld() { return *Mode()->WorldObj(); }

MatchStats& GameProcess::Stats() { return Mode()->GetMatchStats(); }

std::string GameProcess::SceneName() {
    Use();
    return Engine::Scenes::Current().Active().Name();
}

Ref<NetworkedEntityPlayer> GameProcess::Player() { return Game().ThePlayer; }

Engine::Input& GameProcess::Input() {
    Use();
    return Engine::Input::Current();
}

void GameProcess::Look(float pitch, float yaw) {
    Use();
    CameraController& camera = *CameraController::GetInstance();
    camera._rotationVer = -pitch;
    camera._rotationHor = yaw;
}

void GameProcess::LookAt(Vector3 point) {
    Use();
    const Vector3 angles = EulerAngles(LookRotation(point - Engine::Camera::Main()->GetTransform().Position()));
    // The camera averages its last few yaws, so the new one must not lie a full turn away.
    const float yaw = CameraController::GetInstance()->_rotationHor;
    // DeltaAngle takes the short way round: from a yaw of 350 to a target at 10 it gives 20, so
    // the camera is set to 370. Likewise a pitch of 350 becomes -10.
    Look(DeltaAngle(0, angles.x), yaw + DeltaAngle(yaw, angles.y));
}

void GameProcess::Say(std::string_view text) { Game().GetNetworkHandlerClient()->GetClientProxy()->SendMsg(text); }

}  // namespace Torvane::Testing
