/*
 * Bones store their placement relative to their parent, and these functions convert to and from
 * model space by walking the parent links. Writes touch one local rotation, so whatever hangs from
 * the bone follows by itself. Reach builds on this: it measures the limb, solves a triangle for
 * the middle joint, then rewrites the upper bone and after it the lower.
 */
#include "engine/animation/Pose.h"

namespace Torvane::Engine {
namespace {

/// A limb never straightens or folds completely, where its hinge would be undefined.
constexpr float kJointSlack = 1e-3f;

/// The rotation that takes a segment, and the hinge across it, to new directions.
Quaternion Realign(Vector3 segment, Vector3 hinge, Vector3 newSegment, Vector3 newHinge) {
    return LookRotation(newSegment, newHinge) * Inverse(LookRotation(segment, hinge));
}

}  // namespace

Placement Pose::InModelSpace(int bone) const {
    Placement placement;
    for (; bone != kNoBone; bone = bones[bone].parent) placement = bones[bone].local * placement;
    return placement;
}

Quaternion Pose::ModelRotation(int bone) const {
    Quaternion rotation = kIdentity;
    for (; bone != kNoBone; bone = bones[bone].parent) rotation = bones[bone].local.rotation * rotation;
    return rotation;
}

void Pose::SetModelRotation(int bone, Quaternion rotation) {
    // Dividing out the parent's current model rotation leaves the local one, so a parent must be
    // set before its children.
    bones[bone].local.rotation = Normalized(Inverse(ModelRotation(bones[bone].parent)) * rotation);
}

void Pose::Turn(int bone, Quaternion rotation) {
    const Quaternion parent = ModelRotation(bones[bone].parent);
    Quaternion& local = bones[bone].local.rotation;
    // Afterwards the model rotation is `rotation * parent * local`: the turn comes on top of the
    // animated one.
    local = Normalized(Inverse(parent) * rotation * parent * local);
}

bool Pose::IsWithin(int bone, int ancestor) const {
    while (bone != kNoBone && bone != ancestor) bone = bones[bone].parent;
    return bone != kNoBone;
}

void Pose::Reach(int tip, Vector3 target, Vector3 pole) {
    const int lower = bones[tip].parent;
    const int upper = lower == kNoBone ? kNoBone : bones[lower].parent;
    if (upper == kNoBone) return;

    const Placement root = InModelSpace(upper);
    const Placement joint = root * bones[lower].local;
    const Vector3 upperSegment = joint.position - root.position;
    const Vector3 lowerSegment = joint.rotation * bones[tip].local.position;
    const float upperLength = Length(upperSegment);
    const float lowerLength = Length(lowerSegment);
    const Vector3 direction = Normalized(target - root.position);
    const Vector3 outward = Normalized(ProjectOnPlane(pole, direction));
    // With the target at the root, or the pole along the limb's line, there is no plane to bend
    // in, and the pose stays as it is.
    if (direction == kZero || outward == kZero || upperLength < kJointSlack || lowerLength < kJointSlack) return;

    const float distance = Clamp(Distance(target, root.position), std::abs(upperLength - lowerLength) + kJointSlack,
                                 upperLength + lowerLength - kJointSlack);
    // Law of cosines: lengths 3 and 4 with a distance of 5 give along 1.8 and aside 2.4.
    const float along = (upperLength * upperLength - lowerLength * lowerLength + distance * distance) / (2 * distance);
    const float aside = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
    const Vector3 newUpper = direction * along + outward * aside;
    const Vector3 newLower = direction * distance - newUpper;

    const Vector3 newHinge = Cross(outward, direction);
    Vector3 hinge = Normalized(Cross(upperSegment / upperLength, lowerSegment / lowerLength));
    // A straight limb has no bend axis of its own.
    if (hinge == kZero) hinge = newHinge;
    SetModelRotation(upper, Realign(upperSegment, hinge, newUpper, newHinge) * root.rotation);
    // `joint.rotation` dates from before the upper bone turned, as `lowerSegment` does, so the two
    // still match.
    SetModelRotation(lower, Realign(lowerSegment, hinge, newLower, newHinge) * joint.rotation);
}

}  // namespace Torvane::Engine
