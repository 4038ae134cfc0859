#include "game/modes/bhop/CourseTriggers.h"

#include "engine/physics/Collider.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/modes/bhop/GameModeBhop.h"

namespace Torvane {
namespace {

struct Runner {
    Ref<NetworkedEntityPlayer> player;
    Ref<GameModeBhop> mode;  ///< Empty when the contact does not count.
};

/// Only a player's movement capsule counts, and only on its own side's copy of the course: in single player both
/// copies lie in the same place and on the same layer.
Runner RunnerOf(const Engine::Component& trigger, Engine::Collider& other) {
    const auto player = other.Root().GetComponent<NetworkedEntityPlayer>();
    if (!player || !other.GetComponent<MovementAbstract>()) return {};
    if (player->GetGameObject().GetScene() != trigger.GetGameObject().GetScene()) return {};
    return {player, player->GameMode.As<GameModeBhop>()};
}

}  // namespace

void BhopStartFinish::OnTriggerEnter(Engine::Collider& other) {
    const auto [player, mode] = RunnerOf(*this, other);
    if (!mode) return;
    if (isStart)
        mode->OnStartTouched(*player);
    else
        mode->OnFinishTouched(*player);
}

void CheckPoint::OnTriggerEnter(Engine::Collider& other) {
    const auto [player, mode] = RunnerOf(*this, other);
    if (!mode) return;
    if (Respawn) player->NextPosition(Respawn->Position(), EulerAngles(Respawn->Rotation()));
    if (!isBackToSpawn) return;
    mode->RestartRun(*player);
    if (mode->IsServer()) player->GetSimulation()->SetAngualVelocity({});
}

}  // namespace Torvane
