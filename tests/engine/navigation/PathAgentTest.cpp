/*
 * Walks agents over a navigation mesh built from the same boxes that serve as colliders, so that
 * the ground they fall on and the ground they plan on agree. The fixture builds the mesh as bytes,
 * and a test mounts them through the content library before it asks for paths. The tests then step
 * the world and check speed, arrival, falling, braking, planning rate and avoidance. Two of them
 * go deeper and check the path follower and the Detour behaviour it relies on, comparing exactly
 * instead of within a margin.
 */
#include "engine/navigation/PathAgent.h"

#include <DetourCommon.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathFollower.h"
#include "engine/navigation/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;

/// A yard of 80 by 40, which spans two tiles, with a wall across x = 0 that leaves a gap at the far end, a ramp up to a
/// terrace, and a roof that cannot be reached.
class Yard : public EngineTest {
protected:
    Yard() {
        RegisterNavigation(Registry::Current());
        // The top of the ground lies at y = 0. The wall reaches from z = -20 to 10 and leaves 10
        // units open. The ramp rises by 8.3 * sin(14°), about 2, which is the height of the
        // terrace, and runs from about x = 20 to 28, where the terrace begins.
        Block({0, -0.5f, 0}, {80, 1, 40});
        Block({0, 1.5f, -5}, {1, 3, 30});
        Block({24, 0.9f, 0}, {8.3f, 0.2f, 4}, {0, 0, 14});
        Block({33, 1, 0}, {10, 2, 10});
        Block({-30, 5, -10}, {10, 0.2f, 10});
        file = BuildNavMesh(vertices, indices, {.cellSize = 0.25f});
    }

    // Kept apart from the constructor so that a test can ask questions without a mesh or damage
    // the bytes first.
    void Mount() {
        ContentLibrary::Current().Add("Yard", AsText(file), ".nav");
        Spawn(R"({"NavMeshSurface": {"mesh": "Yard"}})");
    }

    static PathAgent& Agent(Vector3 position) {
        GameObject& object = GameObject::Create("Agent");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<PathAgent>();
    }

    bool Arrive(PathAgent& agent, Vector3 goal) {
        agent.SetDestination(goal);
        return StepUntil(
            [&] { return !agent.IsPathPending() && agent.RemainingDistance() <= agent.endReachedDistance; }, 40);
    }

    Bytes file;

private:
    void Block(Vector3 center, Vector3 size, Vector3 degrees = kZero) {
        GameObject& object = GameObject::Create("Block");
        object.GetTransform().SetPose(center, Euler(degrees));
        object.AddComponent<BoxCollider>(size);
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the number choose the side on x, y and z. Corner 5 is binary 101, which
            // gives (0.5, -0.5, 0.5) times the size, then turned and moved like the collider.
            vertices.push_back(center +
                               Euler(degrees) * ((Vector3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f) * size));
        }
        // Each digit is a corner, and each three of them a triangle, two to a face. In the second
        // block the first index is 8, so digit 5 becomes 13. The order matters: 2, 6, 3 on the top
        // face gives a normal that points up.
        for (const char corner : std::string_view("021123456576014154263367042246135375"))
            indices.push_back(first + corner - '0');
    }

    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
};

TEST_F(Yard, AnAgentWalksRoundAWallAtItsSpeedAndStopsExactly) {
    Mount();
    PathAgent& agent = Agent({-5, 0, 0});
    const Transform& pose = agent.GetTransform();
    const Vector3 goal(5, 0, 0);
    float walked = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        const Vector3 from = pose.Position();
        const Quaternion facing = pose.Rotation();
        // The same goal is set again in each frame, which must neither hold the agent up nor start
        // its walk afresh.
        agent.SetDestination(goal);
        Step();
        walked += Distance(from, pose.Position());
        // No frame may move or turn the agent further than its limits allow in 0.021 seconds, so a
        // jump or a snap to a new heading fails here.
        ASSERT_LE(Distance(from, pose.Position()), agent.maxSpeed * 0.021f);
        ASSERT_LE(Angle(facing, pose.Rotation()), agent.rotationSpeed * 0.021f);
        // The wall fills x from -0.5 to 0.5 up to z = 10, so the agent may come within 0.7 of its
        // middle plane only beyond that end.
        ASSERT_TRUE(std::abs(pose.Position().x) > 0.7f || pose.Position().z > 10);
    }
    // Straight lines by way of the wall's end at (0, 10) measure 2 * √125, about 22.4; keeping
    // clear of the wall makes the way longer.
    EXPECT_NEAR(walked, 24, 1.5f);
    EXPECT_NEAR(Distance(pose.Position(), goal), agent.endReachedDistance, 0.01f);
    EXPECT_EQ(agent.Velocity(), kZero);

    const Vector3 rest = pose.Position();
    StepSeconds(1);
    EXPECT_EQ(pose.Position(), rest);
}

TEST_F(Yard, AnAgentClimbsToWhatItCanReachAndGetsNearWhatItCannot) {
    Mount();
    PathAgent& agent = Agent({10, 0, 10});
    ASSERT_TRUE(Arrive(agent, {35, 2, 3}));
    EXPECT_TRUE(Near(agent.GetTransform().Position(), {35, 2, 3}, 0.21f));
    // The roof has no way up, so the agent must settle on the ground beneath it. The goal after
    // that lies far outside the yard, whose edge is at x = -40.
    ASSERT_TRUE(Arrive(agent, {-30, 5.1f, -10}));
    EXPECT_TRUE(Near(agent.GetTransform().Position(), {-30, 0, -10}, 0.21f));
    ASSERT_TRUE(Arrive(agent, {-500, 0, -10}));
    EXPECT_LT(agent.GetTransform().Position().x, -39);
}

TEST_F(Yard, AnAgentFallsAcceptsOutsideWritesAndObeysItsBrake) {
    Mount();
    PathAgent& agent = Agent({-10, 20, 10});
    Transform& pose = agent.GetTransform();
    StepSeconds(1);
    // One second of free fall covers about 4.9, which takes the agent from 20 to about 15.
    EXPECT_NEAR(pose.Position().y, 15, 0.3f);
    StepSeconds(2);
    EXPECT_TRUE(Near(pose.Position(), {-10, 0, 10}));

    agent.SetDestination({-10, 0, -18});
    for (int frame = 0; frame < 60; ++frame) {
        // The heading is asked for in one frame out of six and must hold through the five between,
        // although the agent walks another way.
        if (frame % 6 == 0) agent.Face(Euler(0, 45, 0));
        Step();
        ASSERT_NEAR(pose.EulerAngles().y, 45, 0.01f);
    }
    EXPECT_LT(pose.Position().z, 7);

    pose.SetPosition({-20, 0, 0});
    // The destination outlives both the move from outside and the brake: once released, the agent
    // walks the 20.6 units from its new place to the old goal.
    agent.isStopped = true;
    StepSeconds(1);
    EXPECT_TRUE(Near(pose.Position(), {-20, 0, 0}));
    agent.isStopped = false;
    StepSeconds(7);
    EXPECT_TRUE(Near(pose.Position(), {-10, 0, -18}, 0.21f));
}

TEST_F(Yard, ADestinationThatChangesEveryFrameIsPlannedForAtABoundedRate) {
    Mount();
    PathAgent& agent = Agent({-30, 0, 15});
    int plans = 0;
    for (int frame = 0; frame < 240; ++frame) {
        agent.SetDestination({20 + 0.05f * frame, 0, 15});
        Step();
        // A new goal leaves the path pending until it is planned for, so a frame that ends without
        // a pending path counts as one plan. The 240 frames last 4 seconds.
        if (!agent.IsPathPending()) ++plans;
    }
    EXPECT_NEAR(plans, 4 / agent.repathInterval, 1);
    // Progress must go on along the old path while a new one is pending.
    EXPECT_GT(agent.GetTransform().Position().x, -15);
}

TEST_F(Yard, AgentsThatMeetHeadOnPassEachOther) {
    Mount();
    PathAgent& first = Agent({10, 0, -8});
    PathAgent& second = Agent({10, 0, 8});
    first.SetDestination({10, 0, 8});
    second.SetDestination({10, 0, -8});
    float nearest = INFINITY;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step();
        nearest = std::min(nearest, Distance(first.GetTransform().Position(), second.GetTransform().Position()));
    }
    // Both walk the line x = 10 in opposite directions, so without giving way their distance would
    // shrink to nothing.
    EXPECT_GT(nearest, 0.4f);
    EXPECT_TRUE(Near(first.GetTransform().Position(), {10, 0, 8}, 0.21f));
}

// A follower that looks ahead every step, and so may give again the corners that it found beyond its first one, sees
// what one that makes the same moves but looks only now and then sees, also after its goal moves a little, moves to
// another way round the wall or moves while the follower is pushed sideways.
TEST_F(Yard, AFollowerThatLooksEveryStepSeesWhatOneThatLooksSeldomSees) {
    Mount();
    const Asset<NavMesh> mesh = NavigationWorld::Current().Mesh();
    const NavMesh::Place start = *mesh->Nearest({-5, 0, 0});
    PathFollower often(mesh, start);
    PathFollower seldom(mesh, start);
    const std::array<Vector3, 6> goals{
        {{5, 0, 0}, {5, 0, 0.2f}, {5, 0, -0.2f}, {15, 0, -15}, {-20, 0, 15}, {-20, 0, 14}}};
    float walked = 0;
    for (int step = 0; step < 720; ++step) {
        if (step % 60 == 0) {
            // The goals change every 60 steps and are gone through twice in 720. Both followers
            // must plan at the same step, or their corners could not be compared.
            for (PathFollower* follower : {&often, &seldom}) follower->Plan(goals[step / 60 % goals.size()]);
        }
        const PathFollower::Heading heading = often.Look();
        if (step % 60 == 0 || step % 37 == 0) {
            const PathFollower::Heading fresh = seldom.Look();
            // Exact equality is meant: corners given again must be the very ones that a fresh
            // search finds.
            ASSERT_EQ(heading.corner, fresh.corner) << step;
            ASSERT_EQ(heading.remaining, fresh.remaining) << step;
        }
        const Vector3 ahead = Normalized(Flat(heading.corner - often.Position()));
        // The push sideways swings up to 0.4 of the way ahead. One stride is worked out and given
        // to both followers, since two strides could let them drift apart.
        const Vector3 stride = (ahead + Cross(kUp, ahead) * 0.4f * std::sin(0.1f * step)) * 0.07f;
        const Vector3 from = often.Position();
        for (PathFollower* follower : {&often, &seldom}) follower->Move(stride);
        walked += Distance(from, often.Position());
    }
    // At 0.07 a step, 720 steps lead about 50 ahead, so this shows that the followers did not
    // spend the run stuck.
    EXPECT_GT(walked, 40);
}

// A follower starts its string at its own position wherever the library's test puts it over its polygon, without
// asking for the nearest point on the polygon's boundary: that must be the position itself, to the bit, at the
// polygon's corners, along its edges, a hair inside or outside them, within it and at any height.
TEST_F(Yard, APointOverItsPolygonIsItsOwnNearestPointOnTheBoundary) {
    Mount();
    const dtNavMeshQuery& query = NavigationWorld::Current().Mesh()->Query();
    const dtNavMesh& navMesh = *query.getAttachedNavMesh();
    int over = 0;
    for (int tileIndex = 0; tileIndex < navMesh.getMaxTiles(); ++tileIndex) {
        const dtMeshTile* tile = navMesh.getTile(tileIndex);
        // A slot of the mesh may hold no tile, which shows in a missing header.
        if (!tile || !tile->header) continue;
        for (int polyIndex = 0; polyIndex < tile->header->polyCount; ++polyIndex) {
            const dtPoly& poly = tile->polys[polyIndex];
            std::array<float, 3 * DT_VERTS_PER_POLYGON> corners{};
            std::vector<Vector3> points;
            Vector3 middle = kZero;
            for (int index = 0; index < poly.vertCount; ++index) {
                std::copy_n(&tile->verts[poly.verts[index] * 3], 3, &corners[index * 3]);
                // The polygons are convex, so the mean of the corners lies inside and can serve as
                // the point to approach the edges from.
                middle += glm::make_vec3(&corners[index * 3]) / static_cast<float>(poly.vertCount);
            }
            for (int index = 0; index < poly.vertCount; ++index) {
                const Vector3 from = glm::make_vec3(&corners[index * 3]);
                const Vector3 to = glm::make_vec3(&corners[(index + 1) % poly.vertCount * 3]);
                for (const float along : {0.0f, 1 / 3.0f, 0.5f}) points.push_back(glm::mix(from, to, along));
                // Up to 1 the point lies between the middle and the boundary, and above 1 it lies
                // just outside.
                for (const float toward : {0.5f, 0.999f, 0.99999f, 1.0f, 1.00001f, 1.001f}) {
                    points.push_back(glm::mix(middle, from, toward));
                    points.push_back(glm::mix(middle, glm::mix(from, to, 0.5f), toward));
                }
            }
            points.push_back(middle);
            std::array<float, DT_VERTS_PER_POLYGON> distances{};
            std::array<float, DT_VERTS_PER_POLYGON> along{};
            for (const Vector3 point : points) {
                // The library tests in the xz plane, so lifting or lowering a point must not
                // change whether it is over the polygon.
                for (const Vector3 lift : {kZero, kUp * 1.3f, kDown * 0.7f}) {
                    const Vector3 sought = point + lift;
                    const bool isOver = dtPointInPolygon(&sought.x, corners.data(), poly.vertCount);
                    ASSERT_EQ(isOver, dtDistancePtPolyEdgesSqr(&sought.x, corners.data(), poly.vertCount,
                                                               distances.data(), along.data()));
                    if (!isOver) continue;
                    // Starting from NAN makes a result that was not written fail the comparison.
                    Vector3 nearest{NAN};
                    const dtPolyRef ref = navMesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(polyIndex);
                    ASSERT_TRUE(dtStatusSucceed(query.closestPointOnPolyBoundary(ref, &sought.x, &nearest.x)));
                    using Bits = std::array<std::uint32_t, 3>;
                    // Bits are compared because == would take 0 and -0 for equal.
                    ASSERT_EQ(std::bit_cast<Bits>(nearest), std::bit_cast<Bits>(sought));
                    ++over;
                }
            }
        }
    }
    // Points that are not over their polygon are skipped, so without this count the test could
    // pass having compared nothing.
    EXPECT_GT(over, 100);
}

TEST_F(Yard, TheNearestPointLiesOnTheGroundHoweverFarAway) {
    EXPECT_FALSE(Navigation::NearestPoint(kZero));
    Mount();
    EXPECT_TRUE(Near(*Navigation::NearestPoint({10, 1, 10}), {10, 0, 10}));
    // The point lies inside the wall, whose face is at x = 0.5. The mesh ends a little before it,
    // to leave room for an agent's body.
    EXPECT_TRUE(Near(*Navigation::NearestPoint({0.2f, 0, 0}), {1.1f, 0, 0}, 0.3f));
    EXPECT_TRUE(Near(*Navigation::NearestPoint({10, 0, 400}), {10, 0, 19.5f}, 0.5f));
}

TEST_F(Yard, OnlyWhatIsConnectedCanBeWalkedTo) {
    EXPECT_FALSE(Navigation::Connects({10, 0, 10}, {-10, 0, 10}));
    Mount();
    EXPECT_TRUE(Navigation::Connects({10, 0, 10}, {-10, 0, 10}));
    // The terrace can be walked to by the ramp, while the roof below has ground of its own that
    // nothing leads to.
    EXPECT_TRUE(Navigation::Connects({10, 0, 10}, {33, 2, 0}));
    EXPECT_FALSE(Navigation::Connects({10, 0, 10}, {-30, 5.1f, -10}));
}

TEST_F(Yard, ADamagedMeshIsRefusedByName) {
    // The bit has to be flipped before mounting, which hands the bytes on. Mounting itself goes
    // through, and the first question about the mesh raises the error.
    file[file.size() / 2] ^= 1;
    Mount();
    EXPECT_THAT(ErrorOf([] { Navigation::NearestPoint(kZero); }), testing::HasSubstr("Yard.nav"));
}

}  // namespace
}  // namespace Torvane::Testing
