#pragma once

#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <string>

namespace Torvane {

/// A line that a client typed: chat, or a command when it starts with "/".
struct Message {
    PlayerID playerID{};  ///< The sender, filled in by the server.
    std::string text{};

    void Serialize(Engine::ByteWriter& writer) const;
    void Deserialize(Engine::ByteReader& reader);
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
