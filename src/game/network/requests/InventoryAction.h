#pragma once

#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <cstdint>

namespace Torvane {

/// A client's request to move a stack between slots, or to drop some of it.
struct InventoryAction {
    /// As `toSlotIndex`: wherever there is room.
    static constexpr std::uint8_t kFirstEmptySlot = 255;

    PlayerID playerID{};  ///< The sender, filled in by the server.
    bool isDrop = false;
    std::uint16_t fromNetworkID = 0;  ///< A container; anything that holds no inventory means the sender's own.
    std::uint8_t fromSlotIndex = 0;
    std::uint16_t toNetworkID = 0;
    std::uint8_t toSlotIndex = 0;  ///< Moves only.
    std::uint8_t count = 0;        ///< Drops only.

    void Serialize(Engine::ByteWriter& writer) const;
    void Deserialize(Engine::ByteReader& reader);
    /// Does nothing unless the sender is alive and both inventories are its own or the container it stands at.
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
