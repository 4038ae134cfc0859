#pragma once

#include <array>
#include <cstdint>

#include "game/core/Prelude.h"

namespace Torvane::Engine {
class Animator;
}

namespace Torvane {

class PlayerInfo;

/// The helmet, vest and backpack models on one body. They are only looks, so the server has none.
class WornEquipment {
public:
    /// Makes the models match the record, rebuilding only those that changed. Head gear would be in the way of a
    /// camera that is inside the head.
    void Show(const PlayerInfo& record, Engine::Animator& body, bool hideHeadGear);

private:
    struct Piece {
        std::uint8_t itemID = 0;
        Ref<GameObject> model;
    };

    std::array<Piece, 3> pieces;
};

}  // namespace Torvane
