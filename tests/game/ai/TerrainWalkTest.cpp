#include "AITest.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathFollower.h"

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

// On the way, a step at full pace ends between two tiles' copies of the edge that they share.
TEST_F(TerrainWalk, AnAgentCrossesALongTileEdge) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true, .warmup = 1000});
    GameObject& walker = GameObject::Create("Walker");
    walker.SetLayer(LayerManager::PlayerLayerServer);
    walker.GetTransform().SetPosition({-237.23953f, 12.850073f, 172.88324f});
    const auto agent = Ref(walker.AddComponent<Engine::PathAgent>());
    agent->maxSpeed = 12;
    agent->SetDestination({-169.5571f, 13.985416f, 78.78735f});
    StepSeconds(20);
    EXPECT_LE(agent->RemainingDistance(), agent->endReachedDistance);
}

// The same step, on a way too long for one search: searching afresh from the next tile must not forget that the path
// ends short of the goal, or the walker would stop there for good.
TEST_F(TerrainWalk, APathFoundPieceByPieceStaysSoAcrossATileEdge) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true, .warmup = 1000});
    const auto mesh = Engine::NavigationWorld::Current().Mesh();
    const Vector3 from{-0x1.b310ccp+7f, 0x1.da4638p+3f, -0x1.04175ep+8f};
    const Vector3 step{0x1.80a472p-3f, 0, -0x1.1995a2p-4f};
    Engine::PathFollower follower(mesh, *mesh->Nearest(from));
    follower.Plan(*Engine::Navigation::NearestPoint({-300, 0, 300}));
    ASSERT_TRUE(follower.IsPartial());
    follower.Move(step);
    EXPECT_GT(Length(Flat(follower.Position() - from)), 0.1f) << "the step is taken";
    EXPECT_TRUE(follower.IsPartial());
}

// The outskirts hold patches that no path reaches, and a walk there ends at the edge of the patch one is on.
TEST_F(TerrainWalk, PatrolPointsInTheWildernessCanBeReached) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true, .warmup = 1000});
    const auto mesh = Engine::NavigationWorld::Current().Mesh();
    const auto islandOf = [&](Vector3 point) { return mesh->Nearest(point)->island; };
    const auto zombie = SpawnAt<NetworkedEntityLiving>(10, kZero);
    for (int draw = 0; draw < 300; ++draw) {
        zombie->NextPosition(
            *Engine::Navigation::NearestPoint({Random::Range(-500.0f, 500.0f), 0, Random::Range(-500.0f, 500.0f)}),
            kZero);
        const Vector3 point = zombie->GetRandomPosition();
        ASSERT_EQ(islandOf(point), islandOf(zombie->GetPos())) << point.x << ", " << point.z;
    }
}

}  // namespace
}  // namespace Torvane::Testing
