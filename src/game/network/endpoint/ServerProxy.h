#pragma once

#include "engine/net/Transport.h"
#include "game/network/ChatMessage.h"
#include "game/network/endpoint/Allowance.h"
#include "game/network/endpoint/Proxy.h"

#include <memory>
#include <span>
#include <vector>

namespace Torvane {

class MatchStats;
class ServerReadRequestJob;
class ServerSendSnapshots;
struct ClientConnection;
struct EntityDataContainer;

/// The server's end of the match connections: it admits users, applies their requests and sends them the match.
class ServerProxy final : public Proxy {
public:
    /// When the address cannot be bound, `IsCreated` is false.
    ServerProxy(GameManager& gameManger, GameModeBase& gameModeBase, int maxPlayers, Engine::NetworkAddress address);
    ~ServerProxy() override;

    void OnUpdate() override;
    /// Also has the game mode save.
    void Dispose() override;

    /// Closes the connection. Its user departs as any other does, once the current request has been handled.
    void KickPlayer(const PlayerID& playerID);
    /// Broadcasts the statistics to the admitted users. The chat lines, kill-feed items and direct messages that went
    /// out are taken from their lists; those that did not fit stay for the next broadcast.
    void SendMatchStats(MatchStats& matchStats, std::vector<ChatMessageStruct>& chatMessageStructs);
    /// One snapshot tick. Consumes the payloads' change flags, actions and inventory lists.
    void SendSnapshots(std::span<EntityDataContainer* const> entityDataHolderList);

    /// The bound port, which the system chose if 0 was asked for.
    std::uint16_t GetPort() const;
    /// The connection while it is open, else null.
    ClientConnection* FindConnection(const PlayerID& playerID);

private:
    void ReadRequests();
    void ApplyConnectionEvents(ClientConnection& connection);
    template <class Request>
    void ApplyRequests(std::vector<Request> ServerReadRequestJob::* queue);
    void HandleDepartures();
    void SendServerInfo(const ClientConnection& connection);

    int maxPlayers;
    /// Lines that connections cause, which anybody who reaches the port can open as fast as they like.
    SharedAllowance outsiderLines{40, 4};
    /// Entries are removed only at the start of a pump, so requests may kick while the list is being walked.
    std::vector<ClientConnection> m_Connections;
    std::vector<PlayerID> departures;
    std::unique_ptr<ServerSendSnapshots> serverSendSnapshots;
};

}  // namespace Torvane
