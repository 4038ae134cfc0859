#pragma once

#include "game/core/Prelude.h"
#include "game/item/damage/HitType.h"
#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <cstdint>

namespace Torvane {

/// A client's claim that its bullet hit. The server believes it only if it has its own record of the shot.
struct HitInfo {
    PlayerID playerID{};  ///< The sender, filled in by the server.
    std::uint16_t targetNetworkID = 0;
    HitType hitType{};
    std::uint32_t frameNumber = 0;  ///< The input frame of the shot.
    std::uint8_t itemID = 0;
    Vector3 pos{};

    bool operator==(const HitInfo&) const = default;

    void Serialize(Engine::ByteWriter& writer) const;
    void Deserialize(Engine::ByteReader& reader);
    /// Starts the victim's delayed damage check.
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
