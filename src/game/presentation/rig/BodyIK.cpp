/*
 * Bends a weighted set of bones so that aimTransform points at targetTransform. Start looks up the
 * bones. LateUpdate has them posed, asks GetTargetPosition for a softened target and then goes
 * over the bones several times, each turn correcting what the earlier ones left.
 */
#include "game/presentation/rig/BodyIK.h"

#include "engine/animation/Animator.h"

namespace Torvane {
namespace {

/// How far past the angle limit, in degrees, the correction is gone.
constexpr float kFadeAngle = 50;

}  // namespace

void HumanBone::Describe(Fields<HumanBone>& fields) {
    fields("bone", &HumanBone::bone);
    fields("weight", &HumanBone::weight);
}

void BodyIK::Describe(Fields<BodyIK>& fields) {
    fields("animator", &BodyIK::animator);
    fields("aimTransform", &BodyIK::aimTransform);
    fields("targetTransform", &BodyIK::targetTransform);
    fields("interations", &BodyIK::interations);
    fields("humanBones", &BodyIK::humanBones);
    fields("angleLimit", &BodyIK::angleLimit);
    fields("distanceLimit", &BodyIK::distanceLimit);
}

void BodyIK::Start() {
    if (!animator) return;
    // A bone that is not found keeps its place, since the list shares its index with humanBones.
    for (const HumanBone& entry : humanBones) boneTransforms.push_back(animator->GetBoneTransform(entry.bone));
}

Vector3 BodyIK::GetTargetPosition() const {
    const Vector3 toTarget = targetTransform->Position() - aimTransform->Position();
    const Vector3 forward = aimTransform->Forward();
    // With the default limits, a target 115 degrees off at a distance of 1 gives 25 / 50 + 0.5 =
    // 1, which leaves the aim where it is.
    const float blend = std::max(0.0f, (Angle(toTarget, forward) - angleLimit) / kFadeAngle) +
                        std::max(0.0f, distanceLimit - Length(toTarget));
    const Vector3 direction = Slerp(FromToRotation(forward, toTarget), kIdentity, blend) * forward;
    return aimTransform->Position() + direction * Lerp(Length(toTarget), 1, blend);
}

void BodyIK::LateUpdate() {
    if (!animator || !aimTransform || !targetTransform) return;
    animator->PoseBones();
    const Vector3 target = GetTargetPosition();
    for (int pass = 0; pass < interations; ++pass) {
        for (std::size_t i = 0; i < boneTransforms.size(); ++i) {
            const Ref<Transform>& bone = boneTransforms[i];
            if (!bone) continue;
            // Turning a bone moves the aim transform it carries, so the error is measured anew for
            // the next one.
            const Quaternion correction = FromToRotation(aimTransform->Forward(), target - aimTransform->Position());
            bone->SetRotation(Slerp(kIdentity, correction, humanBones[i].weight) * bone->Rotation());
        }
    }
}

}  // namespace Torvane
