#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace Torvane::Engine {

/// A position and a rotation. Bones are not scaled.
struct Placement {
    Vector3 position = kZero;
    Quaternion rotation = kIdentity;

    /// `inner`, which is given relative to this placement, in the space that this one is given in.
    Placement operator*(const Placement& inner) const {
        return {position + rotation * inner.position, rotation * inner.rotation};
    }
};

/// Which parts of a placement are meant.
struct PlacementParts {
    bool position = true;
    bool rotation = true;

    bool Any() const { return position || rotation; }
    /// What this leaves out of `other`.
    PlacementParts Without(PlacementParts other) const {
        return {position && !other.position, rotation && !other.rotation};
    }
};

inline Placement Blend(const Placement& from, const Placement& to, float t) {
    return t >= 1 ? to : Placement{Lerp(from.position, to.position, t), Lerp(from.rotation, to.rotation, t)};
}

/// As Blend for the parts meant; the others are those of `to`.
inline Placement Blend(const Placement& from, const Placement& to, float t, PlacementParts parts) {
    if (t >= 1) return to;
    return {parts.position ? Lerp(from.position, to.position, t) : to.position,
            parts.rotation ? Lerp(from.rotation, to.rotation, t) : to.rotation};
}

/// The bones of a skeleton at one moment. "Model space" is that of the object which the topmost bones hang from.
struct Pose {
    static constexpr int kNoBone = -1;

    struct Bone {
        int parent = kNoBone;
        Placement local;
    };

    std::vector<Bone> bones;

    /// The origin for kNoBone.
    Placement InModelSpace(int bone) const;
    /// `InModelSpace(bone).rotation`, to the bit, without working out the position.
    Quaternion ModelRotation(int bone) const;
    void SetModelRotation(int bone, Quaternion rotation);
    /// Turns a bone, and all that hangs from it, by a rotation given in model space.
    void Turn(int bone, Quaternion rotation);
    /// Whether `bone` is `ancestor` or hangs from it.
    bool IsWithin(int bone, int ancestor) const;

    /// Bends the limb made of the parent and grandparent of `tip` until the tip is at `target`, or as near as the limb
    /// reaches, with the middle joint pointing toward the direction `pole`. The joint stays a hinge: it folds about
    /// the axis that it is bent about already. All is in model space.
    void Reach(int tip, Vector3 target, Vector3 pole);
};

}  // namespace Torvane::Engine
