/*
 * Starts an offline match, spawns the listed entities in a fan before the player and gives the
 * creatures among them a fixed set of tasks. All of it runs as one routine that waits for the
 * match to be playing, then spawns one entity at a time. When the list is done, or the player is
 * gone, the component destroys its own object.
 */
#include "game/devtools/TestCreatureTasks.h"

#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"
#include "game/ai/creature/CreatureTasks.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {
namespace {

constexpr float kDistance = 12;
constexpr float kSpacing = 20;  ///< Degrees between two animals, as the player sees them.
constexpr float kFlightRadius = 30;
constexpr float kChaseRadius = 40;
constexpr float kBiteRange = 2.2f;

void GiveTaskSet(NetworkedEntityCreature& animal) {
    // Drops the tasks and target it already has, so the set below stands alone. InitTask follows
    // once the list is complete.
    animal.aiTasks.clear();
    animal.targetEntityAI = nullptr;
    if (animal.GetCreatureBehaviourType() == CreatureBehaviourType::Pacifist) {
        animal.AddAITask(std::make_unique<EntityCreatureAIResting>(20));
        animal.AddAITask(std::make_unique<EntityCreatureAIPatrol>(kFlightRadius, 1));
        animal.AddAITask(std::make_unique<EntityCreatureAIReactToAttackedRun>(0.5f, kFlightRadius));
    } else {
        animal.AddAITask(std::make_unique<EntityCreatureAIIdle>(5));
        animal.AddAITask(std::make_unique<EntityCreatureAIPatrol>(kFlightRadius, 1));
        animal.AddAITask(std::make_unique<EntityCreatureAIChase>(kChaseRadius, 0.2f));
        animal.AddAITask(std::make_unique<EntityCreatureAIAttack>(kBiteRange, 2));
        animal.AddAITask(std::make_unique<EntityCreatureAIRunAway>(kFlightRadius, 0));
    }
    animal.AddAITask(std::make_unique<EntityCreatureAIStuckFix>(3));
    animal.InitTask();
}

}  // namespace

void TestCreatureTasks::Describe(Engine::Fields<TestCreatureTasks>& fields) {
    fields("gameMode", &TestCreatureTasks::gameMode);
    fields("map", &TestCreatureTasks::map);
    fields("entityIDs", &TestCreatureTasks::entityIDs);
}

void TestCreatureTasks::Start() {
    // The routine lives on this object, which must outlast a change of scene while the match
    // starts.
    Engine::KeepAcrossScenes(GetGameObject());
    StartRoutine(Run());
}

Routine TestCreatureTasks::Run() {
    const Ref<GameManager> game = GameManager::GetInstance();
    // The mode, user and host details are filled in before StartSinglePlayer is called.
    Settings::GetInstance().IsOfflineMode = true;
    game->localUser = Settings::GetInstance().OfflineUser;
    game->hostInfo.gamemode = gameMode;
    game->hostInfo.map = map;
    game->StartSinglePlayer();
    while (!game->ThePlayer || !WorldServer::GetInstance()->GetGameMode()->IsMatchPlaying()) co_await NextFrame();

    // The player is checked again each round because a frame passes inside the loop. Its pose is
    // also read anew, so the fan follows a player who moves or turns.
    for (std::size_t index = 0; index < entityIDs.size() && game->ThePlayer; ++index) {
        const Transform& player = game->ThePlayer->GetSimulation()->GetTransform();
        // Centres the fan on the player's view: three entities stand at -20, 0 and 20 degrees, two
        // at -10 and 10. The casts come before the subtraction because unsigned values would wrap
        // below zero.
        const float yaw = player.EulerAngles().y +
                          kSpacing * (static_cast<float>(2 * index + 1) - static_cast<float>(entityIDs.size())) / 2;
        const Vector3 place = player.Position() + Euler(0, yaw, 0) * kForward * kDistance;
        // Uses the nearest navigable point, or the place itself if there is none. Adding 180
        // degrees turns the entity to face the player.
        const auto spawned = WorldServer::GetInstance()->GetGameMode()->SpawnEntity(
            entityIDs[index], Engine::Navigation::NearestPoint(place).value_or(place), {0, yaw + 180, 0});
        co_await NextFrame();  // It makes its brain when it starts.
        // An entity that is not a creature stays in the scene without these tasks.
        if (const auto animal = spawned.As<NetworkedEntityCreature>()) GiveTaskSet(*animal);
    }
    Destroy(GetGameObject());
}

}  // namespace Torvane
