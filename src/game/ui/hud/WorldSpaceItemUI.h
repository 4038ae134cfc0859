#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// A marker on the world canvas. It follows its target, faces the camera and grows with its distance from it.
class WorldSpaceItemUI final : public Engine::Component {
public:
    static void Describe(Fields<WorldSpaceItemUI>& fields);

    void LateUpdate() override;
    /// `newOffset` is in world space.
    void SetTarget(Ref<Transform> newTarget, Vector3 newOffset);

private:
    void FaceCamera();

    float minScale = 0.1f;  ///< At `minDistance` or nearer.
    float maxScale = 1;     ///< At `maxDistance` or farther.
    float minDistance = 1;
    float maxDistance = 1000;
    float followSpeed = 0;  ///< The part of the way to the target that it covers in a second.
    Ref<Transform> target;
    Vector3 offset{};
};

}  // namespace Torvane
