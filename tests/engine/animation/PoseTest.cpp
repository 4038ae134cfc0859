/*
 * Poses a two-bone leg with Pose::Reach and checks where the foot lands, which way the knee points
 * and what happens when no exact answer exists. Each test builds its pose with Leg and reads it
 * back through InModelSpace or a bone's local rotation.
 */
#include "engine/animation/Pose.h"

#include "support/TestSupport.h"

namespace Torvane::Engine {
namespace {

using Testing::Near;

constexpr int kKnee = 2;
constexpr int kFoot = 3;

/// A leg of two half-metre bones that hangs from a turned hip at (0, 1, 0).
Pose Leg(float bend) {
    const Vector3 bone{0, -0.5f, 0};
    return {{{Pose::kNoBone, {kUp, Euler(0, 30, 0)}}, {0, {}}, {1, {bone, Euler(bend, 0, 0)}}, {2, {bone}}}};
}

TEST(Pose, ReachPutsTheTipOnTheTargetWithTheJointTowardThePole) {
    for (const float bend : {0.0f, 20.0f}) {
        for (const Vector3& target : {Vector3{0, 0.4f, 0}, Vector3{0.5f, 0.8f, 0.3f}, Vector3{-0.2f, 1.6f, -0.1f}}) {
            Pose pose = Leg(bend);
            pose.Reach(kFoot, target, kForward);
            EXPECT_TRUE(Near(pose.InModelSpace(kFoot).position, target));
            EXPECT_GT(pose.InModelSpace(kKnee).position.z, target.z / 2);
        }
    }
}

TEST(Pose, TheJointStaysAHinge) {
    Pose pose = Leg(20);
    pose.Reach(kFoot, {0.5f, 0.6f, 0.1f}, kLeft);
    EXPECT_TRUE(Near(pose.bones[kKnee].local.rotation * kRight, kRight));
}

TEST(Pose, ImpossibleTargetsDoNoHarm) {
    Pose pose = Leg(20);
    pose.Reach(kFoot, {5, 1, 0}, kForward);
    EXPECT_TRUE(Near(pose.InModelSpace(kFoot).position, {1, 1, 0}, 0.01f));

    // The first target is the hip itself, which gives no direction; the second lies along the
    // pole, which gives no side to bend to; bone 0 has no parents to turn.
    pose.Reach(kFoot, kUp, kForward);
    pose.Reach(kFoot, {0, 1, 0.5f}, kForward);
    pose.Reach(0, kZero, kForward);
    EXPECT_TRUE(Near(pose.InModelSpace(kFoot).position, {1, 1, 0}, 0.01f));
}

}  // namespace
}  // namespace Torvane::Engine
