#pragma once

#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

class Animator;

/// Runs the enabled animators in the frame's animation phase.
class AnimationSystem final : public System {
public:
    void Add(Animator& animator);
    void Animate() override;

private:
    template <class Step>
    void ForEachEnabled(Step step);

    std::vector<Ref<Animator>> animators;
};

}  // namespace Torvane::Engine
