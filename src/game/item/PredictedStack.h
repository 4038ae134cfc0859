#pragma once

#include <deque>

#include "game/item/ItemUniversalData.h"

namespace Torvane {

/// The held stack as the owning client expects it to be, while the server's word on it is a round trip old.
///
/// Acting on the server's word alone, the client would fire rounds that are already spent and miss shots that the
/// server takes, so its hit reports would name the wrong frames.
class PredictedStack {
public:
    /// The stack to play a frame with. That is the prediction for as long as `received` is a state which the prediction
    /// has passed through; anything else from the server, or a change that it never confirms, overrules it.
    ItemUniversalData Reconcile(const ItemUniversalData& received, std::uint32_t frameNumber);
    /// What the frame made of the stack.
    void Record(const ItemUniversalData& stack, std::uint32_t frameNumber);
    /// The server has caught up with every predicted change.
    bool IsConfirmed() const { return states.size() <= 1; }

private:
    struct State {
        ItemUniversalData stack;
        std::uint32_t frameNumber = 0;
    };

    std::deque<State> states;  ///< The confirmed one, then those that wait for the server.
};

}  // namespace Torvane
