#pragma once

#include "engine/scene/Component.h"
#include "game/core/Prelude.h"

namespace Torvane {

struct BodyPartChain {
    static void Describe(Fields<BodyPartChain>& fields);

    Ref<Transform> bodyPart;
    Ref<Transform> offsetTransform;  ///< Optional; its rotation in the world is applied after the look rotation.
    float maxAngle = 60;             ///< Pitch, up or down.
};

/// Eases a chain of body parts, from its root outward, toward a target.
class FullBodyAimIK final : public Engine::Component {
public:
    static void Describe(Fields<FullBodyAimIK>& fields);

    void Update() override;

    Ref<Transform> target;
    std::vector<BodyPartChain> bodyParts;
    float rotationSpeed = 5;

private:
    void Aim(const BodyPartChain& part, Vector3 direction) const;
};

}  // namespace Torvane
