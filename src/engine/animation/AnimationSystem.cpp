#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

namespace Torvane::Engine {

void AnimationSystem::Add(Animator& animator) {
    if (!std::exchange(animator.listed, true)) animators.emplace_back(animator);
}

template <class Step>
void AnimationSystem::ForEachEnabled(Step step) {
    // By index: an event may add animators, which then wait for the next frame.
    for (std::size_t i = 0, count = animators.size(); i < count; ++i) {
        Animator* animator = animators[i].Get();
        if (animator && animator->IsActiveAndEnabled()) Guarded(*animator, [&] { step(*animator); });
    }
}

void AnimationSystem::Animate() {
    std::erase_if(animators, [](const Ref<Animator>& animator) {
        if (animator && !animator->IsActiveAndEnabled()) animator->listed = false;
        return !animator || !animator->listed;
    });

    // Those with goals go last, because other animators may move the goals.
    const float seconds = Time::Delta();
    ForEachEnabled([seconds](Animator& animator) {
        animator.Advance(seconds);
        animator.RequestGoals();
        if (animator.cullingMode == AnimatorCullingMode::AlwaysAnimate && !animator.HasGoals()) animator.PoseBones();
    });
    ForEachEnabled([](Animator& animator) {
        if (animator.cullingMode == AnimatorCullingMode::AlwaysAnimate) animator.PoseBones();
        animator.RaiseEvents();
    });
}

}  // namespace Torvane::Engine
