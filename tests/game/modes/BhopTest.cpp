/*
 * Drives a bhop server through a raw client with user ID 7 and checks lap times, checkpoints and
 * whether the courses can be run to the end. The short tests put the body straight onto named
 * scene objects with Touch, while the course test moves it by inputs alone, chosen by RunAt on the
 * ground and by SteerOnto in the air. Both ways go through Play, which takes its frame numbers
 * from a counter in the fixture, so StartCourse has to come before either.
 */
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/core/LayerManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/modes/bhop/GameModeBhop.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using Testing::Near;

class BhopTest : public Testing::RefereeTest {
protected:
    GameModeBhop& Mode() { return dynamic_cast<GameModeBhop&>(ServerMode()); }

    void StartCourse(std::string map = "Bhop Base") {
        StartServer({.mode = "bhop", .map = std::move(map)});
        JoinRaw(7);
    }

    // A path names one scene object, or an object and a child below it, as in "Stage 3/Fall". With
    // more parts, the first and the last are used.
    Vector3 PlaceOf(std::string_view path) {
        const auto names = Strings::Split(path, '/');
        const auto object = Mode().GetGameObject().GetScene()->Find(names.front());
        return (names.size() > 1 ? object->Find(names.back()) : object)->GetTransform().Position();
    }

    // Overwrites the frame's number with the next one and steps until the body reports that very
    // number as its current input. The caller can therefore read the state that follows from its
    // own frame.
    void Play(InputFrameBase frame) {
        frame.frameNumber = ++frameNumber;
        BodyOf(7)->Replication().AddFrame(frame);
        StepUntil([&] { return BodyOf(7)->Replication().GetInputFrame().frameNumber == frameNumber; });
    }

    // The empty frame and the two further steps give the server ticks in which to notice the
    // contact before the test looks at the outcome.
    void Touch(std::string_view path) {
        Body(7)->NextPosition(PlaceOf(path), {});
        Play({});
        Step(2);
    }

    /// Runs from foothold to foothold with nothing but a player's inputs.
    void RunCourse();

    std::uint32_t frameNumber = 0;
};

TEST(BhopLap, ReadsMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(GameModeBhop::FormatLap(83.25), "01:23.250");
    // Minutes wrap at the hour: 3700 seconds are 61 minutes and 40 seconds, and 61 is shown as 01.
    EXPECT_EQ(GameModeBhop::FormatLap(3700), "01:40.000");
    // Rounding to milliseconds comes before the split into fields, so 59.9996 carries into the
    // minutes instead of showing 60 seconds.
    EXPECT_EQ(GameModeBhop::FormatLap(59.9996), "01:00.000");
}

TEST_F(BhopTest, KeepsTheBestLapAlsoOfThoseWhoLeft) {
    StartCourse();
    const Vector3 start = Body(7)->GetPos();
    Touch("Finish");
    EXPECT_EQ(Record(7).time, 0) << "no run was in progress";
    EXPECT_TRUE(Near(Body(7)->GetPos(), start, 0.2f));

    // The best lap is the middle one, so keeping the first or the last lap would fail.
    for (const double lap : {20, 10, 15}) {
        Touch("Start");
        Skip(lap);
        Touch("Finish");
    }
    EXPECT_NEAR(Record(7).time, 10, 0.2);
    EXPECT_EQ(log.Count("Player7 (7) finishes in 00:"), 3);

    Drop(7);
    ASSERT_TRUE(SkipUntil([&] { return Server().HasExited(); }, 1220));
    const Json runner = backend.MatchResults().at(0)["teamsInfo"].At(0)["playersInfo"].At(0);
    EXPECT_NEAR(runner["time"].AsFloat(), 10, 0.2);
}

TEST_F(BhopTest, AFallReturnsToTheCheckpointAndOnlyTheFirstRestartsTheRun) {
    StartCourse();
    Touch("Start");
    const double began = Mode().GetTimer(7);
    ASSERT_GT(began, 0);

    Touch("Stage 3/Fall");
    EXPECT_TRUE(Near(Body(7)->GetPos(), PlaceOf("Stage 3/CheckPoint"), 0.2f));
    Touch("Start");
    // Time has passed since the first reading, so equality shows that the timer holds the moment
    // the run began, and that touching the start again during a run leaves it alone.
    EXPECT_EQ(Mode().GetTimer(7), began);
    Touch("Stage 1/Fall");
    EXPECT_TRUE(Near(Body(7)->GetPos(), PlaceOf("Stage 1/CheckPoint"), 0.2f));
    EXPECT_GT(Mode().GetTimer(7), began);
}

class BhopCourseTest : public BhopTest, public testing::WithParamInterface<const char*> {};

// Zero degrees points along +z and 90 along +x.
float YawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

/// Straight at the target, with a jump at an edge or before a step.
InputFrameBase RunAt(const MovementAbstract& runner, Vector3 target) {
    // The ray starts 0.45 ahead and 1.5 above the runner and is 2 long, so it ends 0.5 below the
    // runner's position. Ground within 0.3 of that height counts as level; a step 0.4 high, a drop
    // of 0.4 or no hit at all makes him jump.
    const Vector3 ahead = Normalized(Flat(target - runner.GetPos()));
    const auto ground = Engine::Physics::RaycastScenery(runner.GetPos() + ahead * 0.45f + kUp * 1.5f, kDown, 2,
                                                        LayerManager::MaskOf(LayerManager::PostProcessingServerLayer));
    const bool isLevel = ground && std::abs(ground->point.y - runner.GetPos().y) < 0.3f;
    return {.ver = 1, .rot = {0, YawOf(ahead)}, .jump = !isLevel, .sprint = true};
}

/// Strafes, which is all that works in the air, towards the velocity that lands on the target.
InputFrameBase SteerOnto(const MovementAbstract& runner, Vector3 target) {
    constexpr float kGravity = 18;
    // Takes the later root of way.y = velocity.y * t - 9 * t * t, the one on the way down. Rising
    // at 6 towards a target at the same height gives (6 + 6) / 18, about 0.67 seconds. A target
    // above the peak of the jump would make the root negative, so it is clamped to 0, which leaves
    // the time to the peak.
    const Vector3 velocity = runner.GetMoveDir();
    const Vector3 way = target - runner.GetPos();
    const float fallTime =
        (velocity.y + std::sqrt(std::max(velocity.y * velocity.y - 2 * kGravity * way.y, 0.0f))) / kGravity;
    // The floor of 0.2 seconds keeps the wanted velocity finite and moderate just before landing.
    const Vector3 change = Flat(way / std::max(fallTime, 0.2f) - velocity);
    // Facing 90 degrees left of the wanted change makes a strafe to the right push along it.
    // Differences up to 0.5 are left alone.
    return {.hor = Length(change) > 0.5f ? 1.0f : 0.0f, .rot = {0, YawOf(change) - 90}};
}

void BhopTest::RunCourse() {
    std::vector<Vector3> footholds;
    // Footholds are run in the order Visit meets them, so the scene has to hold them in course
    // order.
    Mode().GetGameObject().GetScene()->Visit(false, [&](GameObject& object) {
        if (object.Name() == "Foothold") footholds.push_back(object.GetTransform().Position());
    });

    constexpr float kReached = 1.2f;
    constexpr int kTicksPerHop = 600;
    const MovementAbstract& runner = *BodyOf(7)->GetSimulation();
    for (const Vector3& foothold : footholds) {
        // A recorded time ends the loop for this foothold and for those after it, because the
        // finish may be crossed early. The distance is measured on the flat, and being in the air
        // above a foothold does not count as reaching it.
        for (int tick = 0; Record(7).time == 0; ++tick) {
            const Vector3 ahead = Flat(foothold - runner.GetPos());
            if (runner.IsGrounded() && Length(ahead) < kReached) break;
            ASSERT_LT(tick, kTicksPerHop) << "stuck before " << foothold.x << ", " << foothold.y << ", " << foothold.z;

            Play(runner.IsGrounded() ? RunAt(runner, foothold) : SteerOnto(runner, foothold));
        }
    }
}

TEST_P(BhopCourseTest, CanBeFinishedByRunningAndJumping) {
    StartCourse(GetParam());
    RunCourse();
    // The last foothold is the finish line; a few more steps cross it.
    const float yaw = BodyOf(7)->dataContainer.entityData.rot.y;
    for (int tick = 0; tick < 20; ++tick) Play({.ver = 1, .rot = {0, yaw}});
    EXPECT_GT(Record(7).time, 20);
}

INSTANTIATE_TEST_SUITE_P(Courses, BhopCourseTest, testing::Values("Bhop Base", "Bhop Base 2"));

}  // namespace
}  // namespace Torvane
