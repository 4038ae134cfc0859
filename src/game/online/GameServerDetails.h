#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

/// What a client asks the matchmaker for, what it is answered, and the match that it then joins.
struct GameServerDetails {
    static void Describe(Fields<GameServerDetails>& fields);

    std::string gamemode;
    std::string region;
    std::vector<std::string> maps;  ///< Those that the client would play.
    std::string game_version;
    bool first_person_only = false;
    std::string status;  ///< "init", "warmup", "started" and others.
    std::uint16_t host_port = 0;
    std::uint16_t host_port_voip = 0;
    std::string host_address;
    std::string map;
};

}  // namespace Torvane
