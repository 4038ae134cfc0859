#pragma once

#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/Skeleton.h"

namespace Torvane::Engine {

enum class AvatarIKGoal { LeftHand, RightHand };

/// How much of the way to a point each part of the body turns, 0..1.
struct LookAtWeights {
    float overall = 1;
    float body = 0;
    float head = 1;  ///< Of what the body leaves.
    float arms = 0;  ///< Of what the body leaves, whatever `overall` is: keeps raised hands in view.
};

/// Corrects the animated pose of a human skeleton: where it looks and where its hands are. All is in model space, in
/// which the skeleton rests facing +z. A step whose bones are missing is left out.
class HumanoidSolver {
public:
    explicit HumanoidSolver(Skeleton& skeleton);

    int operator[](HumanBodyBones bone) const { return bones[static_cast<std::size_t>(bone)]; }

    void LookAt(Pose& pose, Vector3 target, const LookAtWeights& weights) const;
    void PlaceHand(Pose& pose, AvatarIKGoal hand, const Placement& goal, float weight) const;

private:
    std::array<int, kHumanBoneNames.size()> bones{};
    Quaternion headAtRest = kIdentity;
};

}  // namespace Torvane::Engine
