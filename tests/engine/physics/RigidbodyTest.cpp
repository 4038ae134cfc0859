/*
 * Lets rigid bodies move for simulated seconds and checks where they end up, how fast they go and
 * whether they sleep. Each test runs once with floors and blocks made of boxes and once with
 * triangles, while the bodies and the terrain stay the same. Steps within a test build on each
 * other, since a later one starts from the pose and speed that the last one left.
 */
#include "engine/physics/Rigidbody.h"

#include "PhysicsTest.h"
#include "engine/physics/WheelCollider.h"

namespace Torvane::Testing {
namespace {

using testing::ElementsAre;

class Bodies : public SceneryTest {
protected:
    // The box is centred half a unit up, so the position is the middle of its underside: a crate
    // at rest on the floor is at height 0.
    static Rigidbody& Crate(Vector3 position) {
        GameObject& object =
            Spawn(R"({"name": "Crate", "BoxCollider": {"center": [0, 0.5, 0]}, "Rigidbody": {"mass": 20}})");
        object.GetTransform().SetPosition(position);
        return *object.GetComponent<Rigidbody>();
    }

    static Rigidbody& Car() {
        return *Spawn(R"({"position": [0, 1, 0], "Rigidbody": {"mass": 900, "centerOfMass": [0, -0.3, -0.1]},
            "BoxCollider": {"center": [0, 0.3, 0], "size": [1.8, 1, 4]}, "children": [
            {"name": "FL", "position": [-0.85, 0, 1.3], "WheelCollider": {}},
            {"name": "FR", "position": [0.85, 0, 1.3], "WheelCollider": {}},
            {"name": "RL", "position": [-0.85, 0, -1.3], "WheelCollider": {}},
            {"name": "RR", "position": [0.85, 0, -1.3], "WheelCollider": {}}]})")
                    .GetComponent<Rigidbody>();
    }

    // The settings stay on the wheels afterwards, so each call replaces all three. Only wheels
    // whose names start with F are steered.
    void Drive(Rigidbody& car, float motor, float brake, float steer, double seconds) {
        for (const auto& wheel : car.GetComponentsInChildren<WheelCollider>()) {
            wheel->motorTorque = motor;
            wheel->brakeTorque = brake;
            wheel->steerAngle = wheel->Name().starts_with("F") ? steer : 0;
        }
        StepSeconds(seconds);
    }
};

INSTANTIATE_TEST_SUITE_P(Scenery, Bodies, testing::Values(Build::Boxes, Build::Triangles));

TEST_P(Bodies, LeaveWhatTheyAreStuckInNoFasterThanAllowed) {
    Floor();
    Rigidbody& free = Crate({0, -0.3f, 0});
    Rigidbody& limited = Crate({5, -0.3f, 0});
    // At 0.5 units a second, 0.2 seconds lift it by 0.1, from -0.3 to -0.2.
    limited.maxDepenetrationVelocity = 0.5f;
    StepSeconds(0.2);
    EXPECT_GT(free.GetTransform().Position().y, -0.1f);
    EXPECT_NEAR(limited.GetTransform().Position().y, -0.2f, 0.03f);
}

TEST_P(Bodies, FallThroughTriggersLandSleepAndWake) {
    Floor();
    Block({0, 3, 0}, {4, 1, 4}).GetComponent<Collider>()->SetTrigger(true);
    Rigidbody& crate = Crate({0, 5, 0});
    const auto& events = crate.GetGameObject().AddComponent<ContactLog>().events;
    ASSERT_TRUE(StepUntil([&] { return crate.IsSleeping(); }));
    EXPECT_TRUE(Near(crate.GetTransform().Position(), kZero, 0.1f));
    // Only the first three count, as landing may log further hits.
    EXPECT_THAT(std::span(events).first(3), ElementsAre("enter Block", "exit Block", "hit"));

    // An impulse of 100 on a mass of 20 gives 5 units a second: 2.5 units up in half a second,
    // less about 1.25 for gravity. The sleeping crate has to wake for it.
    crate.AddForce(kUp * 100.0f, ForceMode::Impulse);
    StepSeconds(0.5);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.25f, 0.15f);

    // Kinematic, the crate hangs at height 2 with nothing below it, and its top at 3 carries the
    // second one.
    crate.SetKinematic(true);
    crate.GetTransform().SetPosition({9, 2, 0});
    Rigidbody& second = Crate({9, 4, 0});
    StepSeconds(2);
    EXPECT_NEAR(second.GetTransform().Position().y, 3, 0.05f);
    second.GetTransform().SetPosition({20, 1, 0});
    StepSeconds(2);
    EXPECT_TRUE(Near(second.GetTransform().Position(), {20, 0, 0}, 0.1f));
}

TEST_P(Bodies, StopOnTerrainFromTheSkyUnlessTheyExcludeIt) {
    const TerrainData& hills = Hills(kZero).Data();
    // A fall from this height ends at a speed that crosses a thin surface within one step unless
    // the path between steps is checked.
    Rigidbody& crate = Crate({60, 400, 60});
    Rigidbody& ghost = Crate({70, 10, 60});
    ghost.excludeLayers = LayerMask::Of(0);
    StepSeconds(14);
    const Vector3 middle = crate.WorldCenterOfMass();
    // The centre of mass is compared because the crate may tumble. On a slope it lies somewhat
    // more than half a unit above the ground, measured straight down.
    EXPECT_NEAR(middle.y, hills.HeightAt(middle.x, middle.z) + 0.6f, 0.2f);
    EXPECT_LT(ghost.GetTransform().Position().y, -100);
}

TEST_P(Bodies, AJointHoldsItsLimbWithinItsLimits) {
    Floor();
    // The limb sticks out forwards, so its weight turns it about +x, until the limit stops it.
    GameObject& figure = Spawn(R"({"position": [0, 1, 0], "rotation": [0, 70, 0],
        "BoxCollider": {"size": [1, 2, 1]}, "Rigidbody": {"mass": 50}, "children": [
        {"name": "Limb", "position": [0, 0.8, 0.5], "Rigidbody": {"mass": 3},
         "CapsuleCollider": {"center": [0, 0, 0.4], "radius": 0.08, "height": 0.6, "direction": 2},
         "RagdollJoint": {"axis": [0, 0, 1], "swingLimits": [-80, 25]}}]})");
    // Read in local space, since the figure is turned by 70 degrees.
    const Ref<Transform> limb = figure.FindDeep("Limb")->GetTransform();
    StepSeconds(3);
    EXPECT_TRUE(Near(limb->LocalPosition(), {0, 0.8f, 0.5f}, 0.02f));
    EXPECT_NEAR(limb->LocalEulerAngles().x, 25, 3);

    // Without the figure's body the joint no longer holds the limb, which falls from about 1.8.
    Destroy(figure.GetComponent<Rigidbody>());
    StepSeconds(3);
    EXPECT_LT(limb->Position().y, 0.8f);
}

TEST_P(Bodies, ACarAcceleratesSteersBrakesAndSleeps) {
    Floor();
    Rigidbody& car = Car();
    const Transform& pose = car.GetTransform();
    Drive(car, 0, 500, 0, 4);
    EXPECT_TRUE(car.IsSleeping());
    EXPECT_NEAR(pose.Position().y, 0.6f, 0.03f);

    Drive(car, 400, 0, 0, 4);
    EXPECT_NEAR(car.Velocity().z, 17.5f, 1);
    EXPECT_NEAR(pose.Position().x, 0, 0.1f);

    Drive(car, 0, 0, 30, 1.5);
    // The wide range asks only for a clear turn to the right; the next check allows a tilt of
    // about 11 degrees.
    EXPECT_NEAR(pose.EulerAngles().y, 65, 40);
    EXPECT_GT(pose.Up().y, 0.98f);

    Drive(car, 0, 500, 0, 7);
    EXPECT_TRUE(car.IsSleeping());
}

TEST_P(Bodies, ABrakedCarHoldsOnASlope) {
    Block({0, -0.5f, 0}, {100, 1, 100}, {12, 0, 10});
    Rigidbody& car = Car();
    Drive(car, 0, 500, 0, 6);
    EXPECT_TRUE(car.IsSleeping());
    // Settling may shift the car a little, but creeping downhill for six seconds would not pass.
    EXPECT_LT(Length(Flat(car.GetTransform().Position())), 1);
}

}  // namespace
}  // namespace Torvane::Testing
