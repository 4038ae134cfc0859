/*
 * Turns a chain of parts a little in each frame. The first usable part aims at the target, and
 * each later one takes its direction from its link to the part before, so the list must run from
 * the root outward.
 */
#include "game/presentation/rig/FullBodyAimIK.h"

namespace Torvane {

void BodyPartChain::Describe(Fields<BodyPartChain>& fields) {
    fields("bodyPart", &BodyPartChain::bodyPart);
    fields("offsetTransform", &BodyPartChain::offsetTransform);
    fields("maxAngle", &BodyPartChain::maxAngle);
}

void FullBodyAimIK::Describe(Fields<FullBodyAimIK>& fields) {
    fields("target", &FullBodyAimIK::target);
    fields("bodyParts", &FullBodyAimIK::bodyParts);
    fields("rotationSpeed", &FullBodyAimIK::rotationSpeed);
}

void FullBodyAimIK::Update() {
    if (!target) return;
    Ref<Transform> previous;
    Vector3 direction{};
    for (const BodyPartChain& part : bodyParts) {
        if (!part.bodyPart) continue;
        if (previous) {
            const Vector3 link = Normalized(part.bodyPart->Position() - previous->Position());
            // Normalizing drops the size of the dot product, so its sign alone picks the link or
            // its reverse.
            direction = Normalized(link * Dot(previous->Rotation() * direction, link));
        } else {
            direction = target->Position() - part.bodyPart->Position();
        }
        Aim(part, direction);
        previous = part.bodyPart;
    }
}

void FullBodyAimIK::Aim(const BodyPartChain& part, Vector3 direction) const {
    Quaternion wanted = LookRotation(direction);
    if (part.offsetTransform) wanted = wanted * part.offsetTransform->Rotation();
    Vector3 angles = EulerAngles(wanted);
    // A pitch of 350 degrees becomes -10 before clamping; without that step it would be cut to the
    // upper limit.
    angles.x = Clamp(DeltaAngle(0, angles.x), -part.maxAngle, part.maxAngle);
    part.bodyPart->SetRotation(Slerp(part.bodyPart->Rotation(), Euler(angles), rotationSpeed * Time::Delta()));
}

}  // namespace Torvane
