#include "game/item/PredictedStack.h"

#include <algorithm>

namespace Torvane {
namespace {

/// A change that the server has not made after this many frames was in a frame that it never got.
constexpr std::uint32_t kPatience = 50;

}  // namespace

ItemUniversalData PredictedStack::Reconcile(const ItemUniversalData& received, std::uint32_t frameNumber) {
    states.erase(states.begin(), std::ranges::find(states, received, &State::stack));
    if (states.size() > 1 && frameNumber - states[1].frameNumber > kPatience) states.clear();
    if (states.empty()) states.push_back({received, frameNumber});
    return states.back().stack;
}

void PredictedStack::Record(const ItemUniversalData& stack, std::uint32_t frameNumber) {
    if (states.empty() || states.back().stack != stack) states.push_back({stack, frameNumber});
}

}  // namespace Torvane
