#pragma once

#include "game/core/Prelude.h"

// The records of servers.json. Field names are its keys.
namespace Torvane {

/// A server whose address the player has typed in.
struct Server {
    static constexpr float kNoResponse = -1;

    static void Describe(Fields<Server>& fields) {
        fields("Name", &Server::Name);
        fields("IP", &Server::IP);
        fields("Port", &Server::Port);
        fields("Ping", &Server::Ping);
    }

    bool operator==(const Server&) const = default;

    std::string Name;
    std::string IP;
    std::uint16_t Port = 0;
    float Ping = 0;  ///< Milliseconds, measured once, when it was added.
};

struct ServerList {
    static void Describe(Fields<ServerList>& fields) { fields("servers", &ServerList::servers); }

    std::vector<Server> servers;
};

}  // namespace Torvane
