/*
 * Walks a capsule-shaped character over scenery built anew in each test and compares where it ends
 * with positions worked out from the geometry. Each test runs twice, with scenery made of boxes
 * and of triangles. Walk adds a constant pull down to each move and counts in `airborne` the moves
 * that ended off the ground, so a test can demand at its end that the feet never left it. Nothing
 * moves between calls: position changes come from Move, or from SetPosition, which teleports.
 */
#include "engine/physics/CharacterController.h"

#include "PhysicsTest.h"

namespace Torvane::Testing {
namespace {

using testing::ElementsAre;

constexpr float kRest = 0.02f;    // The skin.
constexpr float kRadius = 0.37f;  // With the skin.
constexpr Vector3 kGravity{0, -0.06f, 0};

class Character : public SceneryTest {
protected:
    // The center is 0.9 up and the height 1.8, so the object's position is at the soles. At rest
    // it is one skin above the ground, at y = 0.02.
    static CharacterController& Walker(Vector3 position) {
        GameObject& object = Spawn(
            R"({"name": "Walker", "CharacterController": {"center": [0, 0.9, 0], "radius": 0.35, "height": 1.8}})");
        object.GetTransform().SetPosition(position);
        return *object.GetComponent<CharacterController>();
    }

    /// Counts the moves that ended in the air.
    Vector3 Walk(CharacterController& walker, Vector3 step, int moves) {
        for (int move = 0; move < moves; ++move) {
            // Gravity does not build up: a falling walker sinks 0.06 per move, and a zero step
            // means standing or falling.
            walker.Move(step + kGravity);
            if (!walker.IsGrounded()) ++airborne;
        }
        return walker.GetTransform().Position();
    }

    /// A slope that rises along z from the point (x, 0, 2).
    void Ramp(float x, float degrees) {
        // A negative angle about x raises the far end. The block is 1 thick and 40 long, so a
        // center half a thickness below and half a length along the tilted axes puts its upper
        // front edge at (x, 0, 2).
        const Quaternion tilt = Euler(-degrees, 0, 0);
        Block(Vector3(x, 0, 2) + tilt * Vector3(0, -0.5f, 20), {4, 1, 40}, {-degrees, 0, 0});
    }

    int airborne = 0;
};

INSTANTIATE_TEST_SUITE_P(Scenery, Character, testing::Values(Build::Boxes, Build::Triangles));

TEST_P(Character, ClimbsAStepAtAnySpeedButNotALedge) {
    Floor();
    Block({0, 0.19f, 12}, {8, 0.38f, 20});
    Block({20, 0.25f, 12}, {8, 0.5f, 20});
    for (const float speed : {0.01f, 0.1f, 0.28f}) {
        SCOPED_TRACE(speed);
        // About 4 units at each speed: 400 moves of 0.01, 40 of 0.1, or 14 of 0.28, which make
        // 3.92. Hence the bound of 3.6 on z.
        const int moves = static_cast<int>(4 / speed);
        CharacterController& climber = Walker(kZero);
        const Vector3 top = Walk(climber, kForward * speed, moves);
        EXPECT_NEAR(top.y, 0.38f + kRest, 0.005f);
        EXPECT_GT(top.z, 3.6f);

        climber.GetTransform().SetPosition({20, 0, 0});
        // The front of the ledge is at z = 12 - 10 = 2, so the walker stops at 2 - 0.37 = 1.63.
        EXPECT_TRUE(Near(Walk(climber, kForward * speed, moves), {20, kRest, 2 - kRadius}, 0.01f));
        // The next round's climber ends at the same ledge and would run into this one.
        climber.SetEnabled(false);
    }
    EXPECT_EQ(airborne, 0);
}

TEST_P(Character, KeepsItsFeetOnStairsAndRampsBothWays) {
    Floor();
    // Tops rise by 0.25 to 2.5, and fronts recede by 0.3 from z = 2 to 4.7. The 50 moves of 0.16
    // cover 8, enough to reach the top, and the 60 back cover 9.6, enough to leave the stairs.
    for (int stair = 0; stair < 10; ++stair) Block({0, 0.125f + 0.25f * stair, 12 + 0.3f * stair}, {4, 0.25f, 20});
    Ramp(10, 40);

    CharacterController& walker = Walker(kZero);
    EXPECT_NEAR(Walk(walker, kForward * 0.16f, 50).y, 2.5f + kRest, 0.005f);
    EXPECT_NEAR(Walk(walker, kBack * 0.16f, 60).y, kRest, 0.005f);

    walker.GetTransform().SetPosition({10, 0, 0});
    const Vector3 uphill = Walk(walker, kForward * 0.16f, 50);
    // 50 * 0.16 = 8: climbing does not shorten the way covered along the ground.
    EXPECT_NEAR(uphill.z, 8, 0.02f);
    EXPECT_TRUE(Near(Walk(walker, kZero, 100), uphill, 0.001f)) << "it slid while standing";
    EXPECT_NEAR(Walk(walker, kBack * 0.16f, 50).y, kRest, 0.005f);
    EXPECT_EQ(airborne, 0);
}

TEST_P(Character, StopsAtASteepSlopeAndSlidesOffIt) {
    Floor();
    Ramp(0, 60);
    CharacterController& walker = Walker(kZero);
    EXPECT_NEAR(Walk(walker, kForward * 0.16f, 100).y, kRest, 0.01f);

    // At z = 5 the slope is 3 * tan 60°, about 5.2 high, so the walker starts in the air above it.
    // 20 moves sink up to 1.2, enough to reach it, but touching a slope this steep must not count
    // as ground.
    walker.GetTransform().SetPosition({0, 6, 5});
    Walk(walker, kZero, 20);
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_NEAR(Walk(walker, kZero, 200).y, kRest, 0.01f);
}

TEST_P(Character, SlidesAlongAWallOverItsSeamsAndRestsInACorner) {
    Floor();
    // The pieces form one wall with its face at x = 1 and a seam every 2 units. Sliding along it
    // must keep the whole z motion: 1 + 100 * 0.1 = 11.
    for (int piece = 0; piece < 10; ++piece) Block({1.5f, 2, 1.0f + 2 * piece}, {1, 4, 2});
    Block({0, 2, 18}, {20, 4, 1}, {0, 30, 0});
    CharacterController& walker = Walker({0, 0, 1});
    EXPECT_TRUE(Near(Walk(walker, {0.1f, 0, 0.1f}, 100), {1 - kRadius, kRest, 11}, 0.01f));

    walker.GetTransform().SetPosition({0, 0, 14});
    Block({-1.5f, 2, 14}, {1, 4, 10}, {0, 25, 0});
    const Vector3 corner = Walk(walker, kForward * 0.2f, 50);
    // One more push must not move it, which rules out jitter between the two walls.
    EXPECT_TRUE(Near(Walk(walker, kForward * 0.2f, 1), corner, 0.001f));
    // The sphere is slightly thinner than the capsule and lies inside it, so a wall that it
    // touches would have been entered. One hit is allowed, for the walker itself.
    EXPECT_FALSE(Physics::OverlapSphere(corner + kUp, 0.34f).size() > 1);
}

TEST_P(Character, IsStoppedByCeilingsThinWallsAndOtherCharacters) {
    Floor();
    Block({0, 2.5f, 0}, {4, 1, 4});
    Block({0, 1, 30}, {4, 2, 0.02f});
    Walker({-5, kRest, 0});
    CharacterController& walker = Walker(kZero);
    walker.Move(kUp * 5.0f);
    // The underside of the ceiling is at 2 and the head at 1.8, which leaves 0.2 less the skin.
    // This single move has no gravity, so the walker stays up there.
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.2f - kRest, 0.005f);
    EXPECT_FALSE(walker.IsGrounded());
    // The other character counts with its bare radius of 0.35, the walker with its skin: -5 + 0.35
    // + 0.37 = -4.28.
    EXPECT_NEAR(Walk(walker, kLeft * 0.2f, 50).x, -5 + 0.35f + kRadius, 0.01f);

    walker.GetTransform().SetPosition({0, 0, 5});
    // A single move of 50 against a wall 0.02 thick: checking only the end position would miss it.
    EXPECT_NEAR(Walk(walker, kForward * 50.0f, 1).z, 29.99f - kRadius, 0.01f);
}

TEST_P(Character, NeverFallsThroughTerrainAndIsLiftedOutOfIt) {
    const Vector3 corner(500, 0, -600);
    const TerrainData& hills = Hills(corner).Data();
    // Starts 30 below the corner's level, and the checks hold from the very first move, so one
    // move has to lift it out.
    CharacterController& walker = Walker(corner + Vector3(64, -30, 64));
    Vector3 heading{};
    for (int move = 0; move < 3000; ++move) {
        if (move % 40 == 0) heading = Flat(Random::InsideUnitSphere()) * 0.3f;
        // Every seventh move pushes down by 3, fifty times the usual pull, to try to force it
        // through the surface.
        walker.Move(heading + kDown * (move % 7 == 0 ? 3.0f : 0.06f));
        const Vector3 local = walker.GetTransform().Position() - corner;
        // Allows from 0.01 below to 0.13 above the height under the center. On a slope the round
        // foot touches beside its center, which holds it higher than on level ground.
        ASSERT_NEAR(local.y, hills.HeightAt(local.x, local.z) + 0.06f, 0.07f) << move;
        ASSERT_TRUE(walker.IsGrounded()) << move;
    }
}

TEST_P(Character, StandsOnSceneryThatMovedSinceItsLastMove) {
    GameObject& floor = Floor();
    CharacterController& walker = Walker(kZero);
    Walk(walker, kZero, 3);
    for (const float height : {0.3f, -0.5f, 0.0f}) {
        SCOPED_TRACE(height);
        // The floor is 1 thick, so this puts its top at `height`. It rises into the walker or
        // drops away, at most by 0.8, which 14 of the 40 moves make up for.
        floor.GetTransform().SetPosition({0, height - 0.5f, 0});
        EXPECT_NEAR(Walk(walker, kZero, 40).y, height + kRest, 0.005f);
    }
}

TEST_P(Character, ReplaysBitForBitInAWorldThatWasBuiltInAnotherOrder) {
    std::vector<std::array<Vector3, 3>> blocks{{Vector3(0, -0.5f, 0), Vector3(50, 1, 50), kZero}};
    for (int block = 0; block < 60; ++block) {
        blocks.push_back({Flat(Random::InsideUnitSphere()) * 6.0f, kOne * Random::Range(0.3f, 1.2f),
                          block % 2 == 0 ? kZero : Random::InsideUnitSphere() * 90.0f});
    }
    // Blocks and motions are drawn once, before either run, so that the order of building is the
    // only difference between them.
    std::vector<Vector3> motions;
    for (int move = 0; move < 400; ++move) motions.push_back(Random::InsideUnitSphere() * 0.4f + kGravity * 3.0f);

    std::vector<Vector3> paths[2];
    for (std::vector<Vector3>& path : paths) {
        std::vector<Ref<GameObject>> objects;
        for (const auto& [center, size, degrees] : blocks) objects.emplace_back(Block(center, size, degrees));
        CharacterController& walker = Walker(kUp * 2.0f);
        objects.emplace_back(walker.GetGameObject());
        for (const Vector3& motion : motions) {
            walker.Move(motion);
            path.push_back(walker.GetTransform().Position());
        }
        // Clears the first world away before the second is built in the same place, from the last
        // block to the first.
        for (const auto& object : objects) object->SetActive(false);
        std::ranges::reverse(blocks);
    }
    // Exact equality on purpose: a tolerance would hide results that depend on the order in which
    // contacts are found.
    EXPECT_EQ(paths[0], paths[1]);
}

TEST_P(Character, EntersAndLeavesTriggersByWalkingSpawningAndTeleporting) {
    Floor();
    GameObject& zone = Block({0, 1, 0}, {2, 0.2f, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    const auto& seen = zone.AddComponent<ContactLog>().events;
    CharacterController& walker = Walker(kZero);
    const auto& felt = walker.GetGameObject().AddComponent<ContactLog>().events;

    // The walker starts inside the zone, so the first event comes without crossing its edge.
    // Reaching z = 3 shows that a trigger does not hold it up.
    EXPECT_NEAR(Walk(walker, kForward * 0.1f, 30).z, 3, 0.01f);
    EXPECT_THAT(felt, ElementsAre("enter Block", "exit Block"));
    walker.GetTransform().SetPosition(kZero);
    Walk(walker, kZero, 3);
    walker.GetGameObject().SetActive(false);
    // Deactivating the walker must give the zone its exit, though no further move follows.
    EXPECT_THAT(seen, ElementsAre("enter Walker", "exit Walker", "enter Walker", "exit Walker"));
}

// Large spheres that overlap, as those that watch for players do, and triggers that come, move, change and go while
// the walker stands among them.
TEST_P(Character, KeepsUpWithTriggersThatOverlapComeMoveAndGo) {
    Floor();
    const auto sphere = [](std::string_view name, Vector3 center, float radius) -> GameObject& {
        return Spawn(fmt::format(
            R"({{"name": "{}", "position": [{}, {}, {}], "SphereCollider": {{"radius": {}, "isTrigger": true}}}})",
            name, center.x, center.y, center.z, radius));
    };
    sphere("A", {0, 1, 0}, 3);
    sphere("B", {5, 1, 0}, 3);
    sphere("Far", {60, 1, 0}, 3);
    CharacterController& walker = Walker({-6, 0, 0});
    const auto& felt = walker.GetGameObject().AddComponent<ContactLog>().events;

    // From -6 to 2.5, where A, up to x = 3, and B, from x = 2, overlap. The next 35 moves end at
    // 6, outside A but still in B, which must not be entered again.
    Walk(walker, kRight * 0.1f, 85);
    EXPECT_THAT(felt, ElementsAre("enter A", "enter B"));
    Walk(walker, kRight * 0.1f, 35);
    EXPECT_THAT(felt, ElementsAre("enter A", "enter B", "exit A"));

    // It stands at x = 6, in B alone.
    GameObject& came = sphere("Came", {6, 1, 1}, 1);
    GameObject& mover = sphere("Mover", {6, 1, 20}, 1);
    Walk(walker, kZero, 2);
    mover.GetTransform().SetPosition({6, 1, -0.5f});
    Walk(walker, kZero, 2);
    came.GetComponent<Collider>()->SetTrigger(false);
    Walk(walker, kZero, 2);
    mover.SetActive(false);
    Walk(walker, kZero, 2);
    came.GetComponent<Collider>()->SetTrigger(true);
    mover.SetActive(true);
    // Moved away before the walker's next move, so becoming active again must leave no event.
    mover.GetTransform().SetPosition({6, 1, 30});
    Walk(walker, kZero, 2);
    // Turned solid, the one that came pushed the walker out of it.
    EXPECT_THAT(felt,
                ElementsAre("enter A", "enter B", "exit A", "enter Came", "enter Mover", "exit Came", "exit Mover"));
}

}  // namespace
}  // namespace Torvane::Testing
