/*
 * Bones are made on demand: binding an object first binds its ancestors below the root, so that
 * parents get the lower numbers. `transforms` and `rest.bones` grow together, index for index.
 * Read and Write then carry local poses between the objects and the bones.
 */
#include "engine/animation/Skeleton.h"

namespace Torvane::Engine {

int Skeleton::Bind(std::string_view name) {
    const auto known =
        std::ranges::find_if(transforms, [name](const auto& bone) { return bone && bone->Name() == name; });
    if (known != transforms.end()) return static_cast<int>(known - transforms.begin());
    const Ref<Transform> found = root->FindDeep(name);
    return found ? Bind(*found) : Pose::kNoBone;
}

int Skeleton::Bind(Transform& descendant) {
    // The count check matters while there are no bones, since `lastBound` starts at 0.
    if (lastBound < BoneCount() && transforms[lastBound] == &descendant) return lastBound;
    const auto known = std::ranges::find(transforms, &descendant, &Ref<Transform>::Get);
    if (known != transforms.end()) return lastBound = static_cast<int>(known - transforms.begin());

    const Ref<Transform> above = descendant.Parent();
    // Running out of parents without meeting the root means this is no descendant; nothing has
    // been added by then.
    if (!above) return Pose::kNoBone;
    const int parent = above == root ? Pose::kNoBone : Bind(*above);
    if (above != root && parent == Pose::kNoBone) return Pose::kNoBone;

    transforms.emplace_back(descendant);
    rest.bones.push_back({parent, {descendant.LocalPosition(), descendant.LocalRotation()}});
    return BoneCount() - 1;
}

Placement Skeleton::Read(int bone) const {
    const Transform* transform = transforms[bone].Get();
    return transform ? Placement{transform->LocalPosition(), transform->LocalRotation()} : rest.bones[bone].local;
}

// The pose may have fewer bones than the skeleton, but not more.
void Skeleton::Write(const Pose& pose) const {
    for (std::size_t bone = 0; bone < pose.bones.size(); ++bone) {
        const Placement& local = pose.bones[bone].local;
        if (Transform* transform = transforms[bone].Get()) transform->SetLocalPose(local.position, local.rotation);
    }
}

}  // namespace Torvane::Engine
