#pragma once

#include "game/network/NetworkRoles.h"
#include "game/network/PlayerID.h"

#include <string>

namespace Torvane {

/// What has happened to a connection: it has sent its login, or it is gone.
struct UserData {
    PlayerID playerID{};
    std::string jwtToken{};        ///< Empty unless this is a login. Never logged.
    bool isAuthenticated = false;  ///< Reserved.
    bool isDisconnected = false;
    bool isFullUpdateRequired = false;

    /// A login is checked with the backend and the access lists, and ends in admission or a kick. A departure takes
    /// the user out of the table and, if it was admitted, tells the backend and the game mode.
    void Handle(GameManager& gameManger, GameModeBase& gameModeBase) const;
};

}  // namespace Torvane
