/*
 * Runs clip statements through the interpreter after a small mirrored skeleton, builds the model
 * and poses it from the clip's keys. Legs turns statements into a model, and PoseAt turns that
 * model and a time into bone placements, so most checks are about where feet and knees end up
 * rather than about raw keys.
 */
#include "baker/shape/ClipCommands.h"
#include "baker/shape/Interpreter.h"
#include "baker/shape/ModelBuilder.h"
#include "engine/animation/Pose.h"
#include "support/TestSupport.h"

namespace Torvane::Baker {
namespace {

using Engine::ClipTrack;
using testing::HasSubstr;
using Testing::Near;

// Nodes are numbered as Legs declares them, the right leg as 0 to 2 and its mirrored copy as 3 to
// 5, so the index before a foot is its calf.
constexpr int kRightFoot = 2;
constexpr int kLeftFoot = 5;

/// Two legs, with these statements after them.
Engine::Model Legs(const std::string& statements) {
    const std::string source = R"(mirror "x" {
        bone "RightThigh" world=.1,1,0 { bone "RightCalf" world=.1,.5,.05 { bone "RightFoot" world=.1,0,0 } }
    }
    )" + statements;
    Interpreter interpreter([&](const std::string& path) { return path == "a.shape" ? source : ""; });
    AddClipCommands(interpreter);
    Sketch sketch;
    interpreter.Draw("a.shape", sketch);
    return BuildModel(sketch, interpreter.materials);
}

/// The pose at the last key of the first clip that is not after `time`.
Engine::Pose PoseAt(const Engine::Model& model, float time) {
    Engine::Pose pose;
    for (const Engine::ModelNode& node : model.nodes)
        pose.bones.push_back({node.parent, {node.position, node.rotation}});
    for (const ClipTrack& track : model.clips.at(0).tracks) {
        // Steps back from the first key after the time: with keys at 0, .5 and 1, a time of .7
        // gives 2 - 1 = key 1. A track needs a key at or before the time, or the index falls below
        // zero.
        const Vector4 value = track.values[std::ranges::upper_bound(track.times, time) - track.times.begin() - 1];
        Engine::Placement& local = pose.bones.at(track.node).local;
        if (track.property == ClipTrack::Property::Position) {
            local.position = value;
        } else {
            // Tracks store x, y, z, w, while this constructor takes w first.
            local.rotation = {value.w, value.x, value.y, value.z};
        }
    }
    return pose;
}

TEST(ClipTest, KeysEaseAndHoldAndFormulasSeeTheTime) {
    const auto model = Legs(R"(define lift { move "LeftThigh" 0,t,0 }
        clip "A" 2 loop=1 { move "RightThigh" .25 0 .75 (0,0,4); lift; event "step" .5 .1 })");
    // Key times are fractions of the length: .25 and .75 of 2 seconds are .5 and 1.5. Midway the
    // eased value is half of 4, and beyond the keys it holds. The variable t is such a fraction
    // too, hence time / 2.
    for (const auto& [time, z] : {std::pair{0.0f, 0.0f}, {0.5f, 0}, {1, 2}, {1.5f, 4}, {2, 4}}) {
        EXPECT_TRUE(Near(PoseAt(model, time).InModelSpace(kRightFoot).position, {0.1f, 0, z})) << time;
        EXPECT_TRUE(Near(PoseAt(model, time).InModelSpace(kLeftFoot).position, {-0.1f, time / 2, 0})) << time;
    }
    const Engine::AnimationClip& clip = model.clips[0];
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.tracks.size(), 2);
    ASSERT_EQ(clip.events.size(), 2);
    // Events are sorted by time, so the one written second, at .1 of 2 seconds, comes first.
    EXPECT_FLOAT_EQ(clip.events[0].time, 0.2f);
}

TEST(ClipTest, AMirroredReachMovesBothFeetAndKeepsTheKneesForward) {
    const auto model = Legs(R"(clip "A" 1 { mirror "x" { reach "RightFoot" .1,.4,0 angles=0,90,0 } })");
    const Engine::Pose pose = PoseAt(model, 1);
    for (const auto& [foot, side] : {std::pair{kRightFoot, 1.0f}, {kLeftFoot, -1}}) {
        EXPECT_TRUE(Near(pose.InModelSpace(foot).position, {0.2f * side, 0.4f, 0}));
        EXPECT_TRUE(Near(pose.InModelSpace(foot).rotation * kForward, kRight * side));
        // Each leg bone is about .502 long and the foot ends .608 from the thigh, which puts the
        // bent knee about .4 in front of the line between them.
        EXPECT_GT(pose.InModelSpace(foot - 1).position.z, 0.3f);
    }
    EXPECT_EQ(model.clips[0].tracks[0].times.size(), 1) << "a held pose needs one key";
}

TEST(ClipTest, MistakesAreExplained) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(turn "RightFoot" 0)", "inside a clip"},
        {R"(clip "A" 1 { turn "Tail" 0 })", "no node \"Tail\""},
        {R"(clip "A" 1 { turn "RightFoot" 0 0 1 })", "pairs"},
        {R"(clip "A" 1 { reach "RightCalf" 0 })", "two others"},
        {R"(clip "A" 0 {})", "length"},
        {R"(clip "A" 1 { clip "B" 1 {} })", "another"},
        {R"(clip "A" 1 {}; clip "A" 1 {})", "already"},
    };
    for (const auto& [source, message] : cases)
        EXPECT_THAT(Testing::ErrorOf([&] { Legs(source); }), HasSubstr(message));
}

}  // namespace
}  // namespace Torvane::Baker
