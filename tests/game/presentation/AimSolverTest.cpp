/*
 * Checks two solvers that turn a spine so that the body aims at a target. The fixture builds a
 * spine with a muzzle above it, and each test adds one solver, moves the target and steps until
 * the pose has settled.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/presentation/rig/BodyIK.h"
#include "game/presentation/rig/FullBodyAimIK.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

class AimSolverTest : public Testing::EngineTest {
protected:
    GameObject& body =
        Spawn(R"({"children": [{"name": "Spine", "children": [{"name": "Muzzle", "position": [0, 0.3, 0]}]}]})");
    Transform& spine = *body.GetTransform().FindDeep("Spine");
    Transform& muzzle = *body.GetTransform().FindDeep("Muzzle");
    Transform& target = Spawn("{}").GetTransform();
};

TEST_F(AimSolverTest, BodyIKAimsUnlessTheTargetIsBehindOrTooClose) {
    auto& animator = body.AddComponent<Engine::Animator>();
    animator.controller = Asset<Engine::AnimatorController>(std::make_shared<Engine::AnimatorController>());
    auto& solver = body.AddComponent<BodyIK>();
    solver.animator = animator;
    solver.aimTransform = muzzle;
    solver.targetTransform = target;
    // The body has no head bone, so the solver must manage with the spine alone.
    solver.humanBones = {{Engine::HumanBodyBones::Spine, 0.6f}, {Engine::HumanBodyBones::Head}};

    target.SetPosition({4, 3, 5});
    Step(2);
    EXPECT_LT(Angle(muzzle.Forward(), target.Position() - muzzle.Position()), 0.5f);
    // The first target is behind. The second is (0.3, 0, 0.4) from the muzzle, just 0.5 away. Both
    // must leave the pose straight ahead.
    for (const Vector3& ignored : {Vector3{0, 0.3f, -9}, Vector3{0.3f, 0.3f, 0.4f}}) {
        target.SetPosition(ignored);
        Step();
        EXPECT_TRUE(Testing::Near(muzzle.Forward(), kForward, 1e-3f));
    }
}

TEST_F(AimSolverTest, FullBodyAimIKLimitsThePitchBothWays) {
    auto& solver = body.AddComponent<FullBodyAimIK>();
    solver.target = target;
    // The second part is empty and must be skipped.
    solver.bodyParts = {{spine, nullptr, 30}, {}};
    // Pitch stops at 30 either way, so 70 becomes 30, while the yaw of 45 is reached in full.
    for (const auto& [wanted, reached] : {std::pair{20.0f, 20.0f}, {70, 30}, {-20, -20}, {-70, -30}}) {
        target.SetPosition(Euler(wanted, 45, 0) * kForward);
        StepSeconds(2);
        EXPECT_LT(Angle(spine.Rotation(), Euler(reached, 45, 0)), 0.5f) << wanted;
    }
}

}  // namespace
}  // namespace Torvane
