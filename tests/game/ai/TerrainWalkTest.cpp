#include "AITest.h"
#include "engine/navigation/Navigation.h"

namespace Torvane::Testing {
namespace {

using TerrainWalk = AITest;

// A generated mesh has slivers and seams that no hand-made yard shows.
TEST_F(TerrainWalk, NoAgentGetsCaughtOnItsWayAcrossTheMoor) {
    StartServer({.mode = "werewolf", .map = "Moor", .peaceful = true, .warmup = 1000});
    const auto somewhere = [] {
        return *Engine::Navigation::NearestPoint({Random::Range(-100.0f, 100.0f), 0, Random::Range(-100.0f, 100.0f)});
    };
    std::vector<Ref<Engine::PathAgent>> agents;
    for (int index = 0; index < 150; ++index) {
        GameObject& walker = GameObject::Create("Walker");
        walker.SetLayer(LayerManager::PlayerLayerServer);
        walker.GetTransform().SetPosition(somewhere());
        agents.emplace_back(walker.AddComponent<Engine::PathAgent>());
        agents.back()->maxSpeed = 12;
        agents.back()->SetDestination(somewhere());
    }
    StepSeconds(35);
    for (const auto& agent : agents) {
        const Vector3 position = agent->GetTransform().Position();
        EXPECT_LE(agent->RemainingDistance(), agent->endReachedDistance) << position.x << ", " << position.z;
    }
}

}  // namespace
}  // namespace Torvane::Testing
