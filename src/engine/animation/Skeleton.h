#pragma once

#include "engine/animation/Pose.h"
#include "engine/scene/Transform.h"

namespace Torvane::Engine {

/// The descendants of one object that are being animated, numbered as the bones of a Pose. A bone's ancestors are
/// bones too, with lower numbers.
class Skeleton {
public:
    explicit Skeleton(Transform& root) : root(root) {}

    /// The number of the descendant of that name, which becomes a bone if it is none yet, resting as it now stands.
    /// Pose::kNoBone when there is no such descendant.
    int Bind(std::string_view name);
    int Bind(Transform& descendant);
    bool IsBound(Transform& descendant) const {
        return (lastBound < BoneCount() && transforms[lastBound] == &descendant) ||
               std::ranges::find(transforms, &descendant, &Ref<Transform>::Get) != transforms.end();
    }

    int BoneCount() const { return static_cast<int>(transforms.size()); }
    const Ref<Transform>& TransformOf(int bone) const { return transforms[bone]; }
    const Pose& Rest() const { return rest; }
    /// Where the bone's object now stands.
    Placement Read(int bone) const;
    void Write(const Pose& pose) const;

private:
    Ref<Transform> root;
    std::vector<Ref<Transform>> transforms;
    Pose rest;
    /// The bone that Bind found last, which is mostly the one asked for next.
    int lastBound = 0;
};

}  // namespace Torvane::Engine
