#pragma once

#include "engine/animation/HumanBodyBones.h"
#include "engine/scene/Component.h"
#include "game/core/Prelude.h"

namespace Torvane::Engine {
class Animator;
}

namespace Torvane {

struct HumanBone {
    static void Describe(Fields<HumanBone>& fields);

    Engine::HumanBodyBones bone = Engine::HumanBodyBones::Hips;
    float weight = 1;  ///< How much of the correction it takes in each pass.
};

/// Turns some of a humanoid's bones, after they have been animated, until a transform that they carry (a muzzle, say)
/// points at a target. The correction fades out for a target that is behind it or too close.
class BodyIK final : public Engine::Component {
public:
    static void Describe(Fields<BodyIK>& fields);

    void Start() override;
    void LateUpdate() override;

    Ref<Engine::Animator> animator;
    Ref<Transform> aimTransform;
    Ref<Transform> targetTransform;
    int interations = 10;
    std::vector<HumanBone> humanBones;
    float angleLimit = 90;
    float distanceLimit = 1.5f;

private:
    Vector3 GetTargetPosition() const;

    std::vector<Ref<Transform>> boneTransforms;
};

}  // namespace Torvane
