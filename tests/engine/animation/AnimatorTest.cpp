/*
 * Drives an animator through small made-up skeletons, clips and controllers and compares the
 * resulting bones, events and ray hits with values worked out by hand or from a second animator.
 * AnimatorTest spawns one figure with hit boxes, an animator and an event log; HeldBonesTest and
 * KeptBonesTest bring their own controllers, with clips that mostly hold bones still. Tests set
 * parameters, weights, states or goals, step the engine, then read the bones. With culled
 * transforms a step leaves the bones unwritten, so those tests call PoseBones, run a physics query
 * or read a bone through the animator to get the current pose.
 */
#include "engine/animation/Animator.h"

#include <random>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BoundClip.h"
#include "engine/content/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace Torvane::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Near;

// Hips sits at the figure's origin, so the head rests at height 1.5 and the right hand at (0.2,
// 0.8, 0). The lower arm is set back by 0.02 and the hand forward by the same, which leaves the
// elbow slightly bent at rest.
constexpr std::string_view kFigure = R"({"name": "Figure", "children": [
    {"name": "Hips", "children": [
        {"name": "Spine", "position": [0, 1, 0], "children": [
            {"name": "Head", "position": [0, 0.5, 0], "children": [{"name": "Eye", "position": [0, 0, 0.1]}]},
            {"name": "RightUpperArm", "position": [0.2, 0.4, 0], "children": [
                {"name": "RightLowerArm", "position": [0, -0.3, -0.02], "children": [
                    {"name": "RightHand", "position": [0, -0.3, 0.02]}]}]}]}]}]})";

// A state without a "clip" or "blend" plays the clip of its own name, as Crouch, Dash and Nod do.
// Dash has no condition and isn't the default, so the tests reach it through Play. Broken names a
// clip the model lacks, which does no harm until it is played. The second layer starts at weight
// 0, so it shows only in tests that raise it.
constexpr std::string_view kController = R"({
    "parameters": ["x", "y", "crouched"],
    "layers": [
        {"defaultState": "Move", "states": [
            {"name": "Crouch", "when": {"crouched": 1}, "fade": 0.5},
            {"name": "Move", "fade": 0, "blendX": "x", "blendY": "y", "blend": [
                {"clip": "Idle", "at": [0, 0]}, {"clip": "Forward", "at": [0, 1]}, {"clip": "Right", "at": [1, 0]}]},
            {"name": "Dash"},
            {"name": "Broken", "clip": "Missing"}]},
        {"mask": ["Head"], "weight": 0, "defaultState": "Nod", "states": [{"name": "Nod"}]}]})";

class EventLog final : public Component {
public:
    // Names are kept in the order raised, with repeats, so a test can check both the order and the
    // number of events.
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }

    std::vector<std::string> heard;
};

/// Sets its goal in the animator's pass, as a rig does.
class Reacher final : public Component {
public:
    void OnAnimatorIK(int /*layer*/) override {
        ++passes;
        // The goal is set from inside the callback, so it can only affect this frame if the arm is
        // solved after the callback returns.
        GetComponent<Animator>()->SetIKGoal(AvatarIKGoal::RightHand, grip, 1);
    }

    Ref<Transform> grip;
    int passes = 0;
};

/// Moves a node in a straight line for a second.
ClipTrack Slide(int node, Vector3 from, Vector3 to) {
    // Keys lie at 0 and 1 second. Equal ends give a bone held at one place; different ends give a
    // constant speed, so a slide from 0 to 60 covers 1 unit in a step of a sixtieth of a second.
    return {node, ClipTrack::Property::Position, {0, 1}, {Vector4(from, 0), Vector4(to, 0)}};
}

std::shared_ptr<Model> MakeClips() {
    // These indices must match the order of model->nodes below, since a track refers to its bone
    // by index.
    constexpr int kHips = 0;
    constexpr int kHead = 1;
    auto model = std::make_shared<Model>();
    model->nodes = {{.name = "Hips"}, {.name = "Head"}};
    // Each clip lists its name, length in seconds, whether it loops, its tracks and its events.
    // Idle has no tracks, so under it the bones take their defaults. Nod moves the hips as well as
    // the head, which lets a test see that the layer's mask holds the hips back.
    model->clips = {{"Idle", 1, true, {}, {}},
                    {"Forward", 1, true, {Slide(kHips, kForward, kForward)}, {{0, "left"}, {0.5f, "right"}}},
                    {"Right", 1, true, {Slide(kHips, kRight, kRight)}, {{0.25f, "side"}}},
                    {"Crouch", 1, true, {Slide(kHips, kDown, kDown)}, {}},
                    {"Dash", 1, false, {Slide(kHips, kZero, {60, 0, 0})}, {{1, "arrived"}}},
                    {"Nod", 1, true, {Slide(kHips, kBack, kBack), Slide(kHead, {0, 1.5f, 0}, {0, 1.5f, 0})}, {}}};
    return model;
}

class AnimatorTest : public Testing::EngineTest {
protected:
    // The controller is filled and both assets are assigned before the first step, so each test
    // begins with Move already playing at x = y = 0 and the hips at zero.
    AnimatorTest() {
        FromJson(Json::Parse(kController), *controller, {});
        animator.controller = Asset<AnimatorController>(controller);
        animator.model = Asset<Model>(MakeClips());
        Step();
    }

    // Searches the whole hierarchy and dereferences the result unchecked, so the name must be that
    // of a node still in the figure.
    Transform& Bone(std::string_view name) const { return figure.FindDeep(name)->GetTransform(); }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    // Members are initialised in the order they are declared, so the figure has to stand before
    // the components that are added to it.
    GameObject& figure = Spawn(kFigure);
    ColliderGroup& hitBoxes = figure.AddComponent<ColliderGroup>();
    Animator& animator = figure.AddComponent<Animator>();
    EventLog& events = figure.AddComponent<EventLog>();
};

TEST_F(AnimatorTest, BlendsByDirectionAndSpeed) {
    // Each clip holds the hips one unit along its own direction, so the hips' position shows the
    // weights directly. At (0.5, 0) Idle and Right share equally, giving 0.5 to the right; at (1,
    // 1) Forward and Right get half each; at (-1, 0), where no clip lies, Idle alone remains.
    const std::pair<Vector2, Vector3> cases[] = {
        {{0, 0}, kZero}, {{0, 1}, kForward}, {{0.5f, 0}, {0.5f, 0, 0}}, {{1, 1}, {0.5f, 0, 0.5f}}, {{-1, 0}, kZero}};
    for (const auto& [input, expected] : cases) {
        animator.SetFloat("x", input.x);
        animator.SetFloat("y", input.y);
        Step();
        EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), expected));
    }
}

TEST_F(AnimatorTest, ParametersPickTheStateAndItFadesIn) {
    animator.SetBool("crouched", true);
    // Half of Crouch's fade of 0.5 seconds has passed, so the hips are half of the way down.
    StepSeconds(0.25);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Crouch");
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kDown * 0.5f));

    // The fade belongs to the state being entered. Move has a fade of 0, so one step brings the
    // hips all the way back.
    animator.SetBool("crouched", false);
    Step();
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kZero));
}

TEST_F(AnimatorTest, AParameterFoundOnceIsTheOneOfThatName) {
    const AnimatorParameter crouched = animator.FindParameter("crouched");
    const AnimatorParameter y = animator.FindParameter("y");
    // Writing through the handle and reading by name, then the other way round for y, shows that
    // both reach the same value. The parameter x stays untouched in between, which would reveal a
    // handle pointing at the wrong slot.
    animator.SetBool(crouched, true);
    animator.SetFloat("y", 0.25f);
    EXPECT_TRUE(animator.GetBool("crouched"));
    EXPECT_FALSE(animator.GetBool("x"));
    EXPECT_EQ(animator.GetFloat(y), 0.25f);
    StepSeconds(0.25);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Crouch");
}

TEST_F(AnimatorTest, APlayedStateRunsToItsEndBeforeTheParametersTakeOver) {
    // Crouch's condition holds from the start, so the checks below show that a played state
    // outranks it until its clip has run out.
    animator.SetBool("crouched", true);
    // An unknown state is reported by the return value and changes nothing, unlike a state whose
    // clip is missing, which raises an error.
    EXPECT_FALSE(animator.Play("Unknown"));
    ASSERT_TRUE(animator.Play("Dash"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(0), 1);
    StepSeconds(0.9);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Dash");
    // This passes the end of the one second clip. The event lies exactly at its end and must still
    // be raised, once, although the state is left there.
    StepSeconds(1);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Crouch");
    EXPECT_THAT(events.heard, ElementsAre("arrived"));
}

TEST_F(AnimatorTest, ALayerMovesOnlyItsMaskAndByItsWeight) {
    // Nod puts the head at 1.5 and it rests at 0.5, so half the weight gives 0.5 + (1.5 - 0.5) *
    // 0.5 = 1. Nod's track for the hips has no effect, because the mask covers only the head and
    // what hangs on it.
    animator.SetLayerWeight(1, 0.5f);
    Step();
    EXPECT_TRUE(Near(Bone("Head").LocalPosition(), kUp));
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kZero));
}

TEST_F(AnimatorTest, OnlyTheStrongestClipRaisesEventsAndEachOncePerCycle) {
    // Both Forward and Right have a share here, Forward the larger, so "side" from Right must not
    // be heard.
    animator.SetFloat("x", 0.4f);
    animator.SetFloat("y", 0.9f);
    // Starts the cycle again from 0 with the new blend. In 1.9 seconds Forward's events then fall
    // at 0, 0.5, 1 and 1.5; the one at 0 counts at the start as well as on coming round.
    animator.Rebind();
    StepSeconds(1.9);
    EXPECT_THAT(events.heard, ElementsAre("left", "right", "left", "right"));
}

TEST_F(AnimatorTest, WithoutDefaultsItLeavesAloneWhatNoClipMoves) {
    // With defaults on, a bone that no clip moves is put back to its rest pose, which would undo
    // the position given to the head below.
    controller->writeDefaults = false;
    Bone("Head").SetLocalPosition(kOne);
    animator.Play("Dash");
    Step();
    EXPECT_TRUE(Near(Bone("Head").LocalPosition(), kOne));
    // One step of Dash is 60 units a second for a sixtieth of a second, which is 1 unit.
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kRight));
}

TEST_F(AnimatorTest, TheHeadAndTheHandMeetTheirGoals) {
    // The figure is moved and turned so that goals given in world space would be missed if they
    // were taken as local to it.
    figure.GetTransform().SetPose({10, 0, 0}, Euler(0, 90, 0));
    // The target is about 100 units away, so the direction to it hardly depends on how far the
    // body leans. The angle is measured from the head's final position.
    Transform& sight = Spawn(R"({"position": [110, 51, 20]})").GetTransform();
    Transform& grip = Spawn(R"({"position": [10.3, 1.3, -0.1], "rotation": [10, 20, 30]})").GetTransform();
    animator.SetLookAt(sight, {.body = 0.5f});
    animator.SetIKGoal(AvatarIKGoal::RightHand, grip, 1);
    Step();
    EXPECT_LT(Angle(Bone("Head").Forward(), sight.Position() - Bone("Head").Position()), 1);
    EXPECT_TRUE(Near(Bone("RightHand").Position(), grip.Position()));
    EXPECT_TRUE(Near(Bone("RightHand").Forward(), grip.Forward()));
}

TEST_F(AnimatorTest, AGoalSetInTheFramesPassIsMetInThatFrame) {
    auto& reacher = figure.AddComponent<Reacher>();
    reacher.grip = Spawn(R"({"position": [0.3, 1.3, 0.2]})").GetTransform();
    Step();
    // One step gives one call, although the controller has two layers.
    EXPECT_EQ(reacher.passes, 1);
    EXPECT_TRUE(Near(Bone("RightHand").Position(), reacher.grip->Position()));
}

TEST_F(AnimatorTest, ACulledSkeletonTellsWhereItsEyeIsWithoutBeingPosed) {
    // In this mode the animation advances but the bones' transforms aren't written by the step.
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    animator.SetLookAt(Spawn(R"({"position": [5, -20, 30]})").GetTransform(), {.body = 0.5f});
    animator.SetFloat("y", 1);
    Step();
    const Vector3 eye = animator.GetBonePosition(Bone("Eye"));
    // This has to be checked before PoseBones. At y = 1 the blend puts the hips one unit forward,
    // so zero here proves that reading the eye didn't write the bones.
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kZero));
    animator.PoseBones();
    EXPECT_TRUE(Near(Bone("Eye").Position(), eye));
    // The hips' one unit forward must be part of the answer; the eye rests only 0.1 ahead, so a
    // pose without the blend would fall short.
    EXPECT_GT(eye.z, 1);
}

TEST_F(AnimatorTest, ABoneReadAgainInTheSameFrameFollowsAWeightOrAStateThatChangedSince) {
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Step();
    Transform& eye = Bone("Eye");
    // This first read may leave the sampled pose in store; the reads after it check that each
    // change makes such a pose out of date, with no step in between.
    const Vector3 still = animator.GetBonePosition(eye);
    animator.SetLayerWeight(1, 1);
    // At full weight Nod lifts the head from 0.5 to 1.5, and the eye, its child, goes up by the
    // same 1 unit.
    EXPECT_TRUE(Near(animator.GetBonePosition(eye), still + kUp));
    animator.SetLayerWeight(1, 0);
    // Compared exactly, since going back to weight 0 must leave no trace of the other layer.
    EXPECT_EQ(animator.GetBonePosition(eye), still);
    animator.PoseBones();
    animator.Play("Crouch", 0);
    // The whole unit down is there at once: a state started by Play with no step after it isn't
    // faded in from the one before.
    EXPECT_TRUE(Near(animator.GetBonePosition(eye), still + kDown));
}

TEST_F(AnimatorTest, AClipThatMovesABoneIsSampledAfreshEveryFrame) {
    animator.Play("Dash");
    for (const float x : {15.0f, 30.0f, 45.0f}) {
        StepSeconds(0.25);
        // Dash covers 15 units in each quarter second. The tolerance is half of what one step
        // moves, so a pose that is one frame old fails.
        EXPECT_NEAR(Bone("Hips").LocalPosition().x, x, 0.5f);
    }
}

TEST_F(AnimatorTest, ARayHitsAHitBoxWhereTheAnimationHasJustMovedIt) {
    // The box has a radius of 0.2 and follows the head, while Dash moves it 1 unit in a step. A
    // ray at the old place and one at the new can't both hit it.
    Bone("Head").GetGameObject().AddComponent<SphereCollider>(0.2f).SetTrigger(true);
    const auto shootAt = [](float x, LayerMask layers) {
        return Physics::Raycast({x, 1.5f, -5}, kForward, 10, layers);
    };
    for (const auto mode : {AnimatorCullingMode::AlwaysAnimate, AnimatorCullingMode::CullUpdateTransforms}) {
        animator.cullingMode = mode;
        // Puts the figure back to the start, so that the second mode doesn't inherit the Dash of
        // the first.
        animator.Rebind();
        Step();
        ASSERT_TRUE(shootAt(0, kAllLayers));

        animator.Play("Dash");
        Step();
        EXPECT_TRUE(shootAt(1, kAllLayers));
        EXPECT_FALSE(shootAt(0, kAllLayers));
        // Everything spawned here is on layer 0, so leaving that layer out must give a miss even
        // where the box is.
        EXPECT_FALSE(shootAt(1, ~LayerMask::Of(0)));
    }
}

TEST_F(AnimatorTest, APosePromisedToAQueryComesOutAsItWouldHaveThenWhateverChangesBeforeItIsMade) {
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Transform& sight = Spawn("{}").GetTransform();
    Transform& grip = Spawn("{}").GetTransform();
    Transform& elsewhere = Spawn(R"({"position": [0, 9, -9]})").GetTransform();
    // Posed for a query, or promised a pose by one that passed by; then what the goals hang on moves and the figure
    // turns, before whatever comes next has the bones posed.
    const auto pose = [&](bool promised, const std::function<void()>& next) {
        // What earlier runs may have changed is set back here, because all runs share one figure
        // and are compared exactly. The rotation, both targets, the goals, the layer's weight and
        // the enabled state must be the same each time before the pose is asked for.
        animator.SetEnabled(true);
        figure.GetTransform().SetRotation(kIdentity);
        sight.SetPosition({3, 2, 10});
        grip.SetPosition({0.3f, 1.3f, 0.2f});
        animator.SetLookAt(sight, {.body = 0.5f});
        animator.SetIKGoal(AvatarIKGoal::RightHand, grip, 1);
        animator.SetLayerWeight(1, 0);
        animator.Rebind();
        Step(3);
        Bone("Hips").SetLocalPosition(kOne);  // Unless posed, as by the last run.
        (promised ? hitBoxes.passedOver : hitBoxes.beforeQuery).Invoke();
        // Everything the goals and the figure's placement depend on changes now. A pose that was
        // merely promised must still come out from the values at the time of the query, not from
        // these.
        sight.SetPosition({-3, 0, 5});
        grip.SetPosition({0.1f, 1, 0.4f});
        figure.GetTransform().SetRotation(Euler(0, 40, 0));
        next();
        // Makes sure that a promise still open after next() is carried out before the bones are
        // read.
        animator.PoseBones();
        std::vector<std::pair<Vector3, Quaternion>> bones;
        for (const auto* name : {"Hips", "Spine", "Head", "RightUpperArm", "RightLowerArm", "RightHand"})
            bones.emplace_back(Bone(name).LocalPosition(), Bone(name).LocalRotation());
        return bones;
    };
    // Each entry is something that may come between the promise and the posing. Some replace the
    // very inputs the promised pose needs, such as the state, a weight or a goal, so those inputs
    // have to be used or saved before they are overwritten.
    const std::pair<std::string_view, std::function<void()>> nexts[] = {
        {"a query", [&] { hitBoxes.beforeQuery.Invoke(); }},
        {"posing", [] {}},
        {"another query that passes by", [&] { hitBoxes.passedOver.Invoke(); }},
        {"a state played", [&] { animator.Play("Crouch"); }},
        {"a layer's weight", [&] { animator.SetLayerWeight(1, 1); }},
        {"rebinding", [&] { animator.Rebind(); }},
        {"a new look", [&] { animator.SetLookAt(elsewhere, {}); }},
        {"a new hand goal", [&] { animator.SetIKGoal(AvatarIKGoal::RightHand, elsewhere, 0.5f); }},
        {"disabling", [&] { animator.SetEnabled(false); }},
    };
    for (const auto& [name, next] : nexts) {
        const auto promised = pose(true, next);
        EXPECT_EQ(promised, pose(false, next)) << name;
    }
}

TEST_F(AnimatorTest, ASearchThatStopsAtAWallPassesOverTheFigureBehindItWhichIsPosedWhenAQueryReachesIt) {
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Bone("Head").GetGameObject().AddComponent<SphereCollider>(0.2f).SetTrigger(true);
    // What it meets first, looking no further.
    const auto shoot = [] {
        std::optional<RaycastHit> first;
        Physics::RaycastNearest({0, 1.5f, -5}, kForward, INFINITY, kAllLayers, 1, [&](const RaycastHit& hit) {
            first = hit;
            return false;
        });
        return first;
    };
    Step();
    ASSERT_TRUE(shoot());
    // The wall stands in front of the head as seen from z = -5 and is solid, while the hit box is
    // a trigger; that tells the two apart below.
    Spawn(R"({"position": [0, 1.5, -2]})").AddComponent<BoxCollider>(Vector3(4, 4, 0.2f));
    animator.Play("Dash");
    Step();
    EXPECT_FALSE(shoot()->collider->IsTrigger());
    // Dash would have the hips at x = 1 by now. They are still at zero, because the search ended
    // before it needed the figure's pose.
    EXPECT_EQ(Bone("Hips").LocalPosition(), kZero);
    // Shot from behind the figure, at the place Dash has moved the head to, so the ray meets the
    // hit box before the wall. It can only hit if the query has the figure posed first.
    EXPECT_TRUE(Physics::Raycast({1, 1.5f, 5}, kBack, INFINITY));
    EXPECT_GT(Bone("Hips").LocalPosition().x, 0.5f);

    // Posing that moves more than the hit boxes changes what a search may meet, so the figure is posed again.
    Bone("Hips").GetGameObject().AddComponent<BoxCollider>(Vector3(0.1f));
    Step();
    animator.Play("Dash");
    Step();
    ASSERT_FALSE(shoot()->collider->IsTrigger());
    EXPECT_GT(Bone("Hips").LocalPosition().x, 0.5f);
}

TEST_F(AnimatorTest, ASearchFindsASolidOnABoneWherePosingTheFigureForItPutsIt) {
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // The trigger is on the figure itself, at its origin, and doesn't move with the bones; the
    // solid box hangs on the hips and does.
    figure.AddComponent<SphereCollider>(0.3f).SetTrigger(true);
    Bone("Hips").GetGameObject().AddComponent<BoxCollider>(Vector3(0.1f));
    // Through the sphere, which poses the figure, but past all that is in it.
    const auto touch = [] { Physics::Raycast({0, 1, -5}, kForward, INFINITY); };
    // Crouched, the box lies below the sphere; posed there twice, the second time moves nothing.
    animator.SetBool("crouched", true);
    // Longer than Crouch's fade of 0.5 seconds, so the hips have settled one unit down when the
    // figure is posed.
    StepSeconds(1);
    touch();
    Step();
    touch();
    // Risen, the box is back in the sphere once the figure is posed, and a search from below meets the figure first.
    animator.SetBool("crouched", false);
    Step();
    std::optional<RaycastHit> first;
    // Searching up from y = -3, the sphere's underside at -0.3 is met after 2.7 units. If the box
    // were still at its crouched height of -1, it would be met first and be the wrong answer. This
    // search comes before RaycastAll, so it has to get the posing done by itself.
    Physics::RaycastNearest({0, -3, 0}, kUp, INFINITY, kAllLayers, 1, [&](const RaycastHit& hit) {
        first = hit;
        return false;
    });
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, -3, 0}, kUp, INFINITY, kAllLayers);
    ASSERT_TRUE(first && !all.empty());
    EXPECT_EQ(first->collider, all[0].collider);
    EXPECT_EQ(first->distance, all[0].distance);
    EXPECT_TRUE(first->collider->IsTrigger());
}

TEST_F(AnimatorTest, ADisabledAnimatorLetsGoOfItsBones) {
    animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Step();
    animator.SetEnabled(false);
    Bone("Hips").SetLocalPosition(kOne);
    Step();
    // Even an explicit request for the pose must not write the bones while the animator is
    // disabled.
    animator.PoseBones();
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kOne));

    // The head is a bone that both Nod and the second layer's mask refer to. Enabling must cope
    // with its absence and still take hold of the others, which the hips returning from kOne to
    // zero shows.
    Destroy(Bone("Head").GetGameObject());
    animator.SetEnabled(true);
    Step(2);
    animator.PoseBones();
    EXPECT_TRUE(Near(Bone("Hips").LocalPosition(), kZero));
}

TEST_F(AnimatorTest, AClipSampledInAnyOrderGivesWhatItsKeysSay) {
    // Uneven keys, a repeated one, and phases that go forward, back, round and out of range.
    const std::vector<float> times{0, 0.1f, 0.1f, 0.4f, 0.45f, 0.9f, 1};
    std::vector<Vector4> values;
    for (std::size_t key = 0; key < times.size(); ++key) values.emplace_back(static_cast<float>(key * key), 0, 0, 0);
    auto model = std::make_shared<Model>();
    model->nodes = {{.name = "Hips"}};
    // The clip is one second long, so a phase and a key's time are the same number.
    model->clips = {{"Steps", 1, true, {{0, ClipTrack::Property::Position, times, values}}, {}}};
    const auto expected = [&](float phase) {
        const float time = Clamp(phase, 0.0f, 1.0f);
        // Finds the first key later than the time. For 0.2 that is key 3, so the value lies a
        // third of the way from 4 to 9, about 5.67. At 0.1 the search passes both equal keys and
        // gives 4. At the end there is no later key, and before and after are both the last one.
        const auto next = std::ranges::upper_bound(times, time) - times.begin();
        const auto before = std::max<std::ptrdiff_t>(next - 1, 0);
        const auto after = std::min<std::ptrdiff_t>(next, std::ssize(times) - 1);
        return Lerp(values[before].x, values[after].x, InverseLerp(times[before], times[after], time));
    };

    Skeleton skeleton(figure.GetTransform());
    const BoundClip clip(Asset<Model>(model), "Steps", skeleton, {});
    const int hips = skeleton.Bind("Hips");
    // The phases jump about on purpose: a search that starts from the last span found has to work
    // backwards and across several keys as well as forwards.
    for (const float phase : {0.0f, 0.05f, 0.1f, 0.2f, 0.95f, 1.0f, 0.02f, 0.42f, 0.41f, 0.1f, -0.5f, 2.0f, 0.44f}) {
        EXPECT_FLOAT_EQ(clip.Sample(hips, phase, {}).position.x, expected(phase)) << phase;
    }
}

/// Clips of one key each, which hold their bones still at every phase: a blend that moves the arm out, and a layer
/// over it that turns the body and the arm, but leaves their positions to the blend.
class HeldBonesTest : public Testing::EngineTest {
protected:
    static constexpr Vector4 kHold{0, 0.70710677f, 0, 0.70710677f};  ///< A quarter turn about up.
    static constexpr Vector4 kLift{0.70710677f, 0, 0, 0.70710677f};  ///< A quarter turn about right.

    HeldBonesTest() {
        FromJson(Json::Parse(R"({
            "parameters": ["x", "y", "lifted"],
            "layers": [
                {"defaultState": "Reach", "states": [{"name": "Reach", "fade": 0, "blendX": "x", "blendY": "y",
                    "blend": [{"clip": "Near", "at": [0, 0]}, {"clip": "Far", "at": [1, 0]}]}]},
                {"mask": ["Body"], "defaultState": "Hold", "states": [
                    {"name": "Lift", "when": {"lifted": 1}, "fade": 0.5}, {"name": "Hold"}]}]})"),
                 *controller, {});
        // A single key at 0 has nothing to interpolate towards, so the clip's phase makes no
        // difference to the bone.
        const auto held = [](int node, ClipTrack::Property property, Vector4 value) {
            return ClipTrack{node, property, {0}, {value}};
        };
        // The indices follow the order of model->nodes.
        constexpr int kBody = 0;
        constexpr int kArm = 1;
        constexpr auto kPosition = ClipTrack::Property::Position;
        constexpr auto kRotation = ClipTrack::Property::Rotation;
        auto model = std::make_shared<Model>();
        model->nodes = {{.name = "Body"}, {.name = "Arm"}};
        model->clips = {{"Near", 1, true, {held(kArm, kPosition, {1, 0, 0, 0})}, {}},
                        {"Far", 1, true, {held(kArm, kPosition, {3, 0, 0, 0})}, {}},
                        {"Hold", 1, true, {held(kBody, kRotation, kHold), held(kArm, kRotation, kHold)}, {}},
                        {"Lift", 1, true, {held(kBody, kRotation, kLift), held(kArm, kRotation, kLift)}, {}}};
        animator.controller = Asset<AnimatorController>(controller);
        animator.model = Asset<Model>(model);
    }

    Transform& Bone(std::string_view name) const { return figure.FindDeep(name)->GetTransform(); }
    // Keys store a rotation as x, y, z, w, while Quaternion takes w first.
    static Quaternion AsRotation(Vector4 value) { return {value.w, value.x, value.y, value.z}; }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    GameObject& figure = Spawn(R"({"name": "Figure", "children": [
        {"name": "Body", "children": [{"name": "Arm", "position": [1, 0, 0]}]}]})");
    Animator& animator = figure.AddComponent<Animator>();
};

TEST_F(HeldBonesTest, BonesHeldStillFollowABlendAWeightAndAStateThatChange) {
    Transform& body = Bone("Body");
    Transform& arm = Bone("Arm");
    // The second layer has no weight of its own in the controller, and the checks show that it
    // counts in full. Its mask names only Body but covers Arm too, as a child.
    StepSeconds(1);
    EXPECT_TRUE(Near(arm.LocalPosition(), {1, 0, 0}));
    EXPECT_LT(Angle(body.LocalRotation(), AsRotation(kHold)), 0.01f);

    // No clip's sample changes here, only the share of each: 1 + (3 - 1) * 0.5 = 2. A bone kept
    // because its clips stand still would wrongly stay at 1.
    animator.SetFloat("x", 0.5f);
    Step();
    EXPECT_TRUE(Near(arm.LocalPosition(), {2, 0, 0}));

    animator.SetLayerWeight(1, 0.5f);
    Step();
    // Half the weight of a quarter turn over an unturned body gives 45 degrees.
    EXPECT_NEAR(Angle(body.LocalRotation(), kIdentity), 45, 0.01f);

    animator.SetLayerWeight(1, 1);
    animator.SetBool("lifted", true);
    // Halfway through Lift's fade. The two rotations are 120 degrees apart, so the arm should be
    // about 60 from each, and 20 is a loose bound for being truly in between.
    StepSeconds(0.25);
    EXPECT_GT(Angle(arm.LocalRotation(), AsRotation(kHold)), 20);
    EXPECT_GT(Angle(arm.LocalRotation(), AsRotation(kLift)), 20);
    // In all 0.75 seconds have passed since Lift was picked, so its fade of 0.5 is over.
    StepSeconds(0.5);
    EXPECT_LT(Angle(arm.LocalRotation(), AsRotation(kLift)), 0.01f);
    EXPECT_TRUE(Near(arm.LocalPosition(), {2, 0, 0}));
}

/// Two figures that are told the same things, one of which has every bone sampled afresh before it is posed.
class KeptBonesTest : public Testing::EngineTest {
protected:
    // Must equal the number of layers in the controller below, since it bounds both the loop in
    // SampleAfresh and the random choice of a layer.
    static constexpr int kLayers = 4;

    KeptBonesTest() {
        // The layers overlap on purpose: Spine's mask covers the head and the arm, which have
        // layers of their own above it. Together they mix blends, fades, partial weights and a
        // layer without a default state, so that a bone's result often depends on several layers
        // at once.
        FromJson(Json::Parse(R"({
            "parameters": ["x", "y", "gun", "crouch"],
            "layers": [
                {"defaultState": "Move", "states": [
                    {"name": "Crouch", "when": {"crouch": 1}, "fade": 0.3},
                    {"name": "Move", "fade": 0, "blendX": "x", "blendY": "y", "blend": [
                        {"clip": "Idle", "at": [0, 0]}, {"clip": "Forward", "at": [0, 1]},
                        {"clip": "Right", "at": [1, 0]}, {"clip": "Back", "at": [0, -1]}]},
                    {"name": "Reload"}]},
                {"mask": ["Spine"], "states": [
                    {"name": "Aim", "when": {"gun": 1}, "fade": 0.2},
                    {"name": "Reload", "when": {"gun": 2}, "fade": 0.1},
                    {"name": "Wave"}]},
                {"mask": ["Head", "Prop"], "weight": 0.5, "defaultState": "Sway", "states": [
                    {"name": "Look", "when": {"gun": 3}, "fade": 0.25, "blendX": "x", "blendY": "y", "blend": [
                        {"clip": "Sway", "at": [0, 0]}, {"clip": "Wave", "at": [1, 0]}, {"clip": "Aim", "at": [-1, 0]}]},
                    {"name": "Sway"}]},
                {"mask": ["Arm"], "weight": 0, "defaultState": "Aim", "states": [{"name": "Aim", "fade": 0.1}]}]})"),
                 *controller, {});
        // The order must match the names pushed into model->nodes below, as tracks refer to nodes
        // by index.
        enum Node { kHips, kSpine, kHead, kEye, kArm, kHand, kLeg, kProp };
        constexpr auto kPosition = ClipTrack::Property::Position;
        constexpr auto kRotation = ClipTrack::Property::Rotation;
        const auto held = [](Node node, ClipTrack::Property property, Vector4 value) {
            return ClipTrack{node, property, {0}, {value}};
        };
        const auto moving = [](Node node, ClipTrack::Property property, Vector4 from, Vector4 to) {
            return ClipTrack{node, property, {0, 1}, {from, to}};
        };
        // Quarter turns about up and right, and an eighth of a turn about forward. They are about
        // different axes, so blending them in another order or share gives another result.
        constexpr Vector4 kUpTurn{0, 0.70710677f, 0, 0.70710677f};
        constexpr Vector4 kRightTurn{0.70710677f, 0, 0, 0.70710677f};
        constexpr Vector4 kTilt{0, 0, 0.38268343f, 0.9238795f};
        auto model = std::make_shared<Model>();
        for (const char* name : {"Hips", "Spine", "Head", "Eye", "Arm", "Hand", "Leg", "Prop"})
            model->nodes.push_back({.name = name});
        model->clips = {
            {"Idle",
             1,
             true,
             {held(kHips, kPosition, {0, 1, 0, 0}), held(kSpine, kRotation, kUpTurn),
              moving(kHead, kRotation, kUpTurn, kRightTurn)},
             {}},
            {"Forward",
             0.8f,
             true,
             {moving(kHips, kPosition, {0, 1, 0, 0}, {0, 1.1f, 0.3f, 0}), held(kSpine, kRotation, kRightTurn),
              moving(kLeg, kRotation, kRightTurn, kTilt)},
             {}},
            {"Right", 1.2f, true, {held(kHips, kPosition, {0.2f, 1, 0, 0}), held(kArm, kRotation, kTilt)}, {}},
            {"Back", 1, true, {held(kLeg, kRotation, kUpTurn), held(kHand, kPosition, {0, -0.25f, 0.1f, 0})}, {}},
            {"Aim",
             1,
             true,
             {held(kArm, kRotation, kRightTurn), held(kHand, kRotation, kTilt), held(kSpine, kRotation, kTilt)},
             {}},
            {"Reload",
             1.5f,
             false,
             {moving(kArm, kRotation, kUpTurn, kTilt), moving(kHand, kPosition, {0, -0.3f, 0, 0}, {0.1f, -0.2f, 0, 0}),
              moving(kHand, kRotation, kTilt, kUpTurn)},
             {}},
            {"Wave", 0.7f, false, {held(kHead, kRotation, kTilt), held(kEye, kPosition, {0, 0.05f, 0.12f, 0})}, {}},
            {"Sway", 1, true, {held(kProp, kPosition, {0.5f, 0.5f, 0, 0})}, {}},
            {"Crouch", 1, true, {held(kHips, kPosition, {0, 0.6f, 0, 0}), held(kLeg, kRotation, kRightTurn)}, {}}};
        for (Animator* animator : {&kept, &fresh}) {
            animator->controller = Asset<AnimatorController>(controller);
            animator->model = Asset<Model>(model);
            // Both leave their bones unwritten after a step, so the test decides when each pose is
            // made and can read a bone before that.
            animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        }
    }

    /// A weight that is no number, and back, makes the layer's bones be sampled again.
    void SampleAfresh() {
        for (int layer = 0; layer < kLayers; ++layer) {
            // NAN compares unequal to every number, so setting it counts as a change, and so does
            // setting the real weight after it. The weights array has to hold the current weights,
            // or this would alter the figure instead of only refreshing it.
            fresh.SetLayerWeight(layer, NAN);
            fresh.SetLayerWeight(layer, weights[layer]);
        }
    }

    static GameObject& MakeFigure() {
        return Spawn(R"({"name": "Figure", "children": [
            {"name": "Hips", "position": [0, 1, 0], "children": [
                {"name": "Spine", "position": [0, 0.3, 0], "children": [
                    {"name": "Head", "position": [0, 0.5, 0], "children": [{"name": "Eye", "position": [0.03, 0.05, 0.1]}]},
                    {"name": "Arm", "position": [0.2, 0.4, 0], "children": [{"name": "Hand", "position": [0, -0.3, 0]}]}]},
                {"name": "Leg", "position": [0.1, -0.1, -0.0]}]},
            {"name": "Prop", "position": [0.7, 0.1, 0.2]}]})");
    }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    GameObject& keptFigure = MakeFigure();
    GameObject& freshFigure = MakeFigure();
    Animator& kept = keptFigure.AddComponent<Animator>();
    Animator& fresh = freshFigure.AddComponent<Animator>();
    // Starts out as the layers' weights in the controller, where a layer without one counts as 1.
    std::array<float, kLayers> weights{1, 1, 0.5f, 0};
};

TEST_F(KeptBonesTest, AKeptBoneIsWhatSamplingItAfreshGives) {
    constexpr std::array kBones{"Hips", "Spine", "Head", "Eye", "Arm", "Hand", "Leg", "Prop"};
    constexpr std::array kStates{"Reload", "Wave", "Aim", "Sway", "Look", "Move", "Crouch"};
    // Besides the corners of the blend, these hold values that comparisons treat oddly: -0 equals
    // 0 though its bits differ, and NAN doesn't equal itself.
    constexpr std::array kValues{0.0f, 1.0f, -1.0f, 0.5f, -0.0f, 0.3f, NAN, INFINITY};
    // To the bit, so that a kept bone that is only nearly right shows.
    const auto bits = [](auto value) { return std::bit_cast<std::array<std::uint32_t, sizeof(value) / 4>>(value); };
    // The seed is fixed and numbers are drawn by remainder, so each run makes the same choices and
    // a failing frame can be reached again.
    std::mt19937 random(7);
    const auto pick = [&](std::size_t count) { return static_cast<int>(random() % count); };
    const auto chance = [&](int percent) { return pick(100) < percent; };
    Step();
    for (int frame = 0; frame < 3000; ++frame) {
        // Whatever changes is told to both.
        std::vector<std::function<void(Animator&)>> changes;
        if (chance(30)) {
            // The second choice runs from -1 to 0.99 in steps of 0.01.
            const float value = chance(50) ? kValues[pick(kValues.size())] : random() % 200 / 100.0f - 1;
            changes.emplace_back(
                [name = chance(50) ? "x" : "y", value](Animator& each) { each.SetFloat(name, value); });
        }
        if (chance(5)) changes.emplace_back([gun = pick(4)](Animator& each) { each.SetInteger("gun", gun); });
        if (chance(4)) changes.emplace_back([crouch = pick(3)](Animator& each) { each.SetInteger("crouch", crouch); });
        if (chance(10)) {
            const int layer = pick(kLayers);
            // Recorded before the changes are applied, so that SampleAfresh restores this weight
            // and not the one before it.
            weights[layer] = Clamp01(chance(70) ? kValues[pick(kValues.size())] : random() % 100 / 100.0f);
            changes.emplace_back([layer, this](Animator& each) { each.SetLayerWeight(layer, weights[layer]); });
        }
        if (chance(3)) {
            // The state drawn may not exist in the layer drawn. Play then does nothing, in the
            // same way for both.
            const int layer = chance(50) ? Animator::kAnyLayer : pick(kLayers);
            changes.emplace_back(
                [state = kStates[pick(kStates.size())], layer](Animator& each) { each.Play(state, layer); });
        }
        if (chance(1)) changes.emplace_back([](Animator& each) { each.Rebind(); });
        for (const auto& change : changes) {
            change(kept);
            change(fresh);
        }
        // Now and then up to five frames pass with no bone read or posed in between, so what was
        // kept may be several frames old.
        Step(chance(10) ? 1 + pick(5) : 1);
        // Reading a single bone before the pose is made takes another path than PoseBones and may
        // leave only some bones sampled, which the posing below then has to build on.
        if (chance(30)) {
            const char* bone = kBones[pick(kBones.size())];
            SampleAfresh();
            const Vector3 expected = fresh.GetBonePosition(freshFigure.FindDeep(bone)->GetTransform());
            const Vector3 actual = kept.GetBonePosition(keptFigure.FindDeep(bone)->GetTransform());
            ASSERT_EQ(bits(actual), bits(expected)) << bone << " in frame " << frame;
        }
        // Needed again even after the read above, since that read may have left sampled bones
        // behind in the fresh animator.
        SampleAfresh();
        fresh.PoseBones();
        kept.PoseBones();
        for (const char* bone : kBones) {
            const Transform& keptBone = keptFigure.FindDeep(bone)->GetTransform();
            const Transform& freshBone = freshFigure.FindDeep(bone)->GetTransform();
            ASSERT_EQ(bits(keptBone.LocalPosition()), bits(freshBone.LocalPosition())) << bone << " in frame " << frame;
            ASSERT_EQ(bits(keptBone.LocalRotation()), bits(freshBone.LocalRotation())) << bone << " in frame " << frame;
        }
    }
}

TEST_F(AnimatorTest, MistakesAreNamed) {
    EXPECT_THAT(Testing::ErrorOf([&] { animator.SetFloat("speed", 1); }), HasSubstr("speed"));
    EXPECT_THAT(Testing::ErrorOf([&] { animator.FindParameter("pace"); }), HasSubstr("pace"));
    // The controller has layers 0 and 1, so 2 is the first one out of range.
    EXPECT_THAT(Testing::ErrorOf([&] { animator.SetLayerWeight(2, 1); }), HasSubstr("layer 2"));
    // The state exists but its clip isn't in the model, so this is an error that names the clip
    // and not a plain false.
    EXPECT_THAT(Testing::ErrorOf([&] { animator.Play("Broken"); }), HasSubstr("Missing"));
}

}  // namespace
}  // namespace Torvane::Engine
