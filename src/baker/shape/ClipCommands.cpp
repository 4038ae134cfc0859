/*
 * Makes animation clips by running a clip's block at 61 evenly spaced moments and recording the
 * pose that each run leaves. RecordClip puts a Take into an optional that the commands share; each
 * posing statement finds its node through Posing and edits the newest pose in that Take.
 * Take::Finish then turns the poses into tracks, one for each node and property touched. Posing
 * statements outside a clip fail, as the optional is empty there.
 */
#include "baker/shape/ClipCommands.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "baker/shape/Interpreter.h"
#include "engine/animation/Pose.h"

namespace Torvane::Baker {
namespace {

using Engine::ClipTrack;
using Engine::Pose;
using Property = ClipTrack::Property;

/// Long clips are slow ones, so every clip gets the same number of keys.
constexpr int kSteps = 60;

Pose RestPose(const Sketch& sketch) {
    Pose pose;
    for (const Sketch::Node& node : sketch.nodes) {
        // Frames are in the sketch's space but bones are relative to their parents, so the
        // parent's frame is taken out. Bones keep the order of the nodes, so one index serves
        // both.
        const Matrix4 local = node.parent < 0 ? node.frame : glm::inverse(sketch.nodes[node.parent].frame) * node.frame;
        pose.bones.push_back({node.parent, {Vector3(local[3]), glm::quat_cast(local)}});
    }
    return pose;
}

/// The clip being made. Its block runs once for each key, every time starting from the rest pose.
class Take {
public:
    Take(const Sketch& sketch, Engine::AnimationClip& clip) : rest(RestPose(sketch)), clip(clip) {}

    void Begin(int step) {
        // Step 30 gives .5. The pose pushed here has the step as its index, which MakeTrack counts
        // on.
        time = static_cast<float>(step) / kSteps;
        poses.push_back(rest);
    }

    /// The pose of the present key, of which that property of that node is about to change.
    Pose& Edit(int node, Property property) {
        animated.insert({node, property});
        return poses.back();
    }

    void AddEvent(std::string name, float at) {
        // Only the first run, when t is 0, records events; otherwise each would be there 61 times.
        // The time is a share of the clip, so .25 in a clip of length 2 becomes .5.
        if (poses.size() == 1) clip.events.push_back({at * clip.length, std::move(name)});
    }

    void Finish() {
        for (const auto& [node, property] : animated) clip.tracks.push_back(MakeTrack(node, property));
        std::ranges::stable_sort(clip.events, {}, &Engine::ClipEvent::time);
    }

    const Pose rest;
    float time = 0;  ///< 0..1.

private:
    ClipTrack MakeTrack(int node, Property property) const {
        const auto valueAt = [&](int step) {
            const auto& [position, rotation] = poses[step].bones[node].local;
            return property == Property::Position ? Vector4(position, 0)
                                                  : Vector4(rotation.x, rotation.y, rotation.z, rotation.w);
        };
        ClipTrack track{node, property, {}, {}};
        for (int step = 0; step <= kSteps; ++step) {
            const Vector4 value = valueAt(step);
            // A key equal to both its neighbours adds nothing. A value that stays the same from
            // step 10 to step 20 keeps just those two keys, and one that never changes keeps the
            // key at 0. The last step has no next pose to read.
            const bool holds = step > 0 && value == valueAt(step - 1) && (step == kSteps || value == valueAt(step + 1));
            if (holds) continue;
            track.times.push_back(clip.length * static_cast<float>(step) / kSteps);
            track.values.push_back(value);
        }
        return track;
    }

    Engine::AnimationClip& clip;
    std::vector<Pose> poses;
    std::set<std::pair<int, Property>> animated;
};

/// A statement of the form `command "Node" value` or `command "Node" time value time value ...`.
struct Posing {
    Posing(Call& call, Take& take) : call(call), take(take) {
        const std::string name = call.pen.Sided(call[0].Text());
        node = call.pen.sketch->FindNode(name);
        if (node <= 0) Fail("there is no node \"{}\" to animate", name);
    }

    /// Eases from key to key, and holds beyond the first and the last.
    Vector3 Keyed() const {
        if (call.values.size() <= 2) return call[1].Vector();
        if (call.values.size() % 2 == 0) Fail("keys come in pairs of a time and a value");
        // The values run name, time, value, time, value, so 3 is the time of the second key, and
        // times must rise. With keys at 0, .5 and 1 and the present time at .625, next moves on to
        // 5, t is .25, and easing gives about .16 of the way from the second value to the third.
        size_t next = 3;
        while (next + 2 < call.values.size() && call[next].Number() < take.time) next += 2;
        const float t = InverseLerp(call[next - 2].Number(), call[next].Number(), take.time);
        return Lerp(call[next - 1].Vector(), call[next + 1].Vector(), t * t * (3 - 2 * t));
    }

    Vector3 Reflect(Vector3 offset) const { return call.pen.swapSides ? offset * Vector3(-1, 1, 1) : offset; }
    // Mirroring across x keeps the turn about x and reverses the other two: (10, 20, 30) becomes
    // (10, -20, -30).
    Quaternion Rotation(Vector3 angles) const { return Euler(call.pen.swapSides ? -Reflect(angles) : angles); }

    Call& call;
    Take& take;
    int node;
};

void Move(const Posing& it) {
    it.take.Edit(it.node, Property::Position).bones[it.node].local.position += it.Reflect(it.Keyed());
}

void Turn(const Posing& it) {
    it.take.Edit(it.node, Property::Rotation).bones[it.node].local.rotation = it.Rotation(it.Keyed());
}

void Orient(const Posing& it) {
    it.take.Edit(it.node, Property::Rotation).SetModelRotation(it.node, it.Rotation(it.Keyed()));
}

void Reach(const Posing& it) {
    const Pose& rest = it.take.rest;
    const int lower = rest.bones[it.node].parent;
    const int upper = lower > 0 ? rest.bones[lower].parent : 0;
    if (upper <= 0) Fail("'reach' needs a node at the end of two others");

    // Unless told otherwise, the joint points the way that it does at rest.
    const Vector3 root = rest.InModelSpace(upper).position;
    const Vector3 tip = rest.InModelSpace(it.node).position;
    const Value* given = it.call.Option("pole");
    const Vector3 pole = given ? it.Reflect(given->Vector())
                               : Normalized(ProjectOnPlane(rest.InModelSpace(lower).position - root, tip - root));

    // Called just to mark the upper node's rotation as animated; the pose that it returns is the
    // one edited next.
    it.take.Edit(upper, Property::Rotation);
    // The keyed value is an offset from where the tip is at rest, not a position.
    it.take.Edit(lower, Property::Rotation).Reach(it.node, tip + it.Reflect(it.Keyed()), pole);
    if (const Value* angles = it.call.Option("angles"))
        it.take.Edit(it.node, Property::Rotation).SetModelRotation(it.node, it.Rotation(angles->Vector()));
}

void RecordClip(Call& call, std::optional<Take>& take) {
    if (take) Fail("a clip cannot hold another");
    Engine::AnimationClip clip{call[0].Text(), call[1].Number(), call.Integer("loop", 0) != 0, {}, {}};
    if (!(clip.length > 0)) Fail("a clip needs a length");
    auto& clips = call.pen.sketch->clips;
    if (std::ranges::count(clips, clip.name, &Engine::AnimationClip::name) > 0)
        Fail("there is a clip \"{}\" already", clip.name);

    take.emplace(*call.pen.sketch, clip);
    // Both ends get a key, hence 61 runs. Begin goes first, as it sets the time that becomes `t`.
    // A `rand` in the block draws a new number for each key.
    for (int step = 0; step <= kSteps; ++step) {
        take->Begin(step);
        call.interpreter.SetGlobal("t", take->time);
        call.RunBlock(call.pen);
    }
    take->Finish();
    // The Take refers to the local clip, so it goes before the clip is moved away.
    take.reset();
    clips.push_back(std::move(clip));
}

}  // namespace

void AddClipCommands(Interpreter& interpreter) {
    // Shared by the commands, which go on using it after this function returns.
    const auto current = std::make_shared<std::optional<Take>>();
    const auto take = [current]() -> Take& {
        if (!*current) Fail("this belongs inside a clip");
        return **current;
    };
    const auto addPosing = [&](const char* name, void (*pose)(const Posing&)) {
        interpreter.AddCommand(name, [take, pose](Call& call) { pose(Posing(call, take())); });
    };

    interpreter.AddCommand("clip", [current](Call& call) { RecordClip(call, *current); });
    addPosing("move", Move);
    addPosing("turn", Turn);
    addPosing("orient", Orient);
    addPosing("reach", Reach);
    interpreter.AddCommand("event", [take](Call& call) {
        for (size_t i = 1; i < call.values.size(); ++i) take().AddEvent(call[0].Text(), call[i].Number());
    });
}

}  // namespace Torvane::Baker
