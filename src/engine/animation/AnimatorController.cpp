/*
 * Names the fields of the controller asset and of its nested types for whatever visits them
 * through Fields, and turns parameter names into indexes.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/content/Model.h"

namespace Torvane::Engine {

void AnimatorController::BlendPoint::Describe(Fields<BlendPoint>& fields) {
    fields("clip", &BlendPoint::clip);
    fields("at", &BlendPoint::at);
}

void AnimatorController::State::Describe(Fields<State>& fields) {
    fields("name", &State::name);
    fields("model", &State::model);
    fields("clip", &State::clip);
    fields("blend", &State::blend);
    fields("blendX", &State::blendX);
    fields("blendY", &State::blendY);
    fields("when", &State::when);
    fields("fade", &State::fade);
}

void AnimatorController::Layer::Describe(Fields<Layer>& fields) {
    fields("name", &Layer::name);
    fields("mask", &Layer::mask);
    fields("weight", &Layer::weight);
    fields("defaultState", &Layer::defaultState);
    fields("states", &Layer::states);
}

void AnimatorController::Describe(Fields<AnimatorController>& fields) {
    fields("parameters", &AnimatorController::parameters);
    fields("layers", &AnimatorController::layers);
    fields("retarget", &AnimatorController::retarget);
    fields("writeDefaults", &AnimatorController::writeDefaults);
}

// The index is the parameter's place in `parameters`: with "speed" and "jump" listed, "jump" gives
// 1. Layers look names up while they bind conditions and blends, and from then on read
// Context::parameters by index, so those values must be kept in the same order.
std::size_t AnimatorController::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name);
    if (found == parameters.end()) Fail("the animator has no parameter \"{}\"", name);
    return static_cast<std::size_t>(found - parameters.begin());
}

}  // namespace Torvane::Engine
