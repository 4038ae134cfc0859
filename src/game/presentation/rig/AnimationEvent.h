#pragma once

#include "engine/scene/Component.h"
#include "game/core/Prelude.h"

namespace Torvane {

class HumanoidIK;

/// Hands the events of the animator on its object to a humanoid's rig.
class AnimationEvent : public Engine::Component {
public:
    static void Describe(Fields<AnimationEvent>& fields);

    void Start() override;
    void OnAnimationEvent(std::string_view eventType) override;

    Ref<HumanoidIK> humanoid;
};

}  // namespace Torvane
