#include "engine/animation/HumanoidSolver.h"

namespace Torvane::Engine {
namespace {

/// The lower spine's part of the body's turn; the chest takes the rest.
constexpr float kSpineShare = 0.35f;
/// Where the right elbow points: down, and a little out and back.
constexpr Vector3 kElbowPole{0.55f, -1, -0.3f};

}  // namespace

HumanoidSolver::HumanoidSolver(Skeleton& skeleton) {
    std::ranges::transform(kHumanBoneNames, bones.begin(), [&](std::string_view name) { return skeleton.Bind(name); });
    headAtRest = skeleton.Rest().ModelRotation((*this)[HumanBodyBones::Head]);
}

void HumanoidSolver::LookAt(Pose& pose, Vector3 target, const LookAtWeights& weights) const {
    const int head = (*this)[HumanBodyBones::Head];
    if (head == Pose::kNoBone) return;
    const Quaternion look = LookRotation(target - pose.InModelSpace(head).position);
    const auto turn = [&](HumanBodyBones part, float share) {
        if ((*this)[part] != Pose::kNoBone && share > 0) pose.Turn((*this)[part], Lerp(kIdentity, look, share));
    };

    // The body turns from wherever the clips have put it, which keeps a bladed or leaning stance.
    const float body = weights.overall * weights.body;
    turn(HumanBodyBones::Spine, body * kSpineShare);
    turn(HumanBodyBones::Chest, body * (1 - kSpineShare));
    turn(HumanBodyBones::LeftShoulder, weights.arms * (1 - body));
    turn(HumanBodyBones::RightShoulder, weights.arms * (1 - body));

    const Quaternion animated = pose.ModelRotation(head);
    pose.SetModelRotation(head, Lerp(animated, look * headAtRest, weights.overall * weights.head));
}

void HumanoidSolver::PlaceHand(Pose& pose, AvatarIKGoal hand, const Placement& goal, float weight) const {
    const bool right = hand == AvatarIKGoal::RightHand;
    const int bone = (*this)[right ? HumanBodyBones::RightHand : HumanBodyBones::LeftHand];
    if (bone == Pose::kNoBone || weight <= 0) return;

    const Placement animated = pose.InModelSpace(bone);
    pose.Reach(bone, Lerp(animated.position, goal.position, weight), kElbowPole * Vector3(right ? 1 : -1, 1, 1));
    pose.SetModelRotation(bone, Lerp(animated.rotation, goal.rotation, weight));
}

}  // namespace Torvane::Engine
